#pragma once
// The pointer as a user at the display sees it: the pointer is moved over a
// widget through the X server's test extension (XTest), from a connection of
// the test's own, and the cursor the server shows there is read back through
// its XFixes extension, picture and all. The toolkit's own idea of the
// cursor plays no part.
//
//   busyPointer();                                     // once, before the program runs
//   const PointerLook normal = pointerOver(widget);   // before
//   ... the program starts to wait ...
//   showsBusy(pointerOver(widget))                     // what the server shows now
//
// Call them from the thread that runs the toolkit (a Driver step).
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace qm::test {

struct PointerLook {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // ARGB, row by row
    std::string name;                   // the cursor's name, when it has one
    bool operator==(const PointerLook& o) const {
        return width == o.width && height == o.height && pixels == o.pixels;
    }
    bool empty() const { return pixels.empty(); }
};

// Moves the pointer to the middle of `w` (a widget on the screen) and reads
// what the server shows there; empty when the display cannot be reached.
PointerLook pointerOver(QWidget* w);

// The busy pointer as the toolkit gives it (Qt::WaitCursor over all of a
// program's windows), as the server shows it: read over a window of its
// own, shown for the purpose and gone again; every frame of it where the
// cursor theme animates it. Call it once before the program runs.
const std::vector<PointerLook>& busyPointer();
// Whether what the server shows is the busy pointer (a frame of it).
bool showsBusy(const PointerLook& look);

}  // namespace qm::test
