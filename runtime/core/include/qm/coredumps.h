#pragma once
// Every program of the system holds the owner password of the encrypted
// tables in its memory, and runs in the data folder: a core file it left
// there would hand the key, and the books, to whoever may read the folder.

namespace qm {

// Turns core dumps off for this process and the processes it starts: no
// core file (a core file size of 0) and no dump or attachment by another
// process of the same user. Called first thing by every program.
void turnCoreDumpsOff();

}  // namespace qm
