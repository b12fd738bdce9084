#pragma once
// The table objects of every thread: a `<Table>FileManager` and a
// `<Table>RelationManager` for each table the program declares.
#include "qm/dict/tables.h"
#include "qm/fw/threadtables.h"

namespace qm::dict {

// Every table of the system, for the per-table classes below.
#define QM_DICTIONARY_TABLES(X)                                                                                   \
    X(Type) X(CoPath) X(Assignm) X(Custody) X(TaxCat) X(HistAct) X(Company) X(Category) X(Branch) X(CostCtr)   \
    X(ColorSch) X(Forex) X(Location) X(Vendor) X(Depn) X(DispType) X(CapAll) X(AcqMtd) X(Period) X(Contract) \
    X(Repairs) X(Activity) X(Pwlevel) X(Asset) X(PhyInven) X(InvDisc) X(Transfer) X(Value) X(Disposal)        \
    X(TransLoc) X(Chart) X(Variance) X(Password) X(Software) X(Forecast) X(AssetCA)

// The per-table classes take everything from the table's declaration
// (defaults, checks, memo, relations); they exist so that each table has its
// own type, as procedures name them.
#define QM_DICTIONARY_CLASSES(T)                                            \
    class T##FileManager final : public fw::FileManager {                   \
    public:                                                                 \
        using fw::FileManager::FileManager;                                 \
    };                                                                      \
    class T##RelationManager final : public fw::RelationManager {           \
    public:                                                                 \
        using fw::RelationManager::RelationManager;                         \
    };
QM_DICTIONARY_TABLES(QM_DICTIONARY_CLASSES)
#undef QM_DICTIONARY_CLASSES

// The program whose tables DictionarySetup declares (tarnwick unless set).
void setProgram(Program p);
Program program();

// Creates the calling thread's table objects (into fw::currentTables(), which
// must be set) for every table the program declares, then sets up every
// relation manager. Nothing is opened.
void DictionarySetup();
// Tears down and disposes of the calling thread's table objects.
void DictionaryTeardown();

}  // namespace qm::dict
