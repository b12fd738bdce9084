// pelmora: the asset listing program. It runs in the data folder (the
// current folder) and opens on its selection window.
#include "qm/listing/listing.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::listing::registerListings();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Pelmora, "pelmora", qm::listing::Main);
}
