// gastrel: the insurance report program. It runs in the data folder (the
// current folder) and opens on its selection window.
#include "qm/insurance/insurance.h"
#include "qtprogram.h"

int main(int argc, char** argv) {
    qm::insurance::registerInsuranceReports();
    return qm::common::reportProgramMain(argc, argv, qm::dict::Program::Gastrel, "gastrel", qm::insurance::Main);
}
