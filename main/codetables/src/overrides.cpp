// What some code tables' forms do beyond the pattern: the vendor's
// abbreviation default, the category's type and account lookups with the
// type's description and the rate check, the tax category's rate checks,
// and the single home currency of the currency table.
#include <atomic>
#include <string>

#include "form.h"
#include "qm/codetables/codetables.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/fixedstring.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/runtime.h"
#include "qm/dict/fields.h"

namespace qm::codetables {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

// The message that refuses a rate outside 0.00 to 100.00 (both pass); empty
// for a rate within.
std::string_view rateRefusal(db::Record& rec, db::AnyField field, std::string_view tooHigh, std::string_view negative) {
    const Decimal rate = rec[field].dec();
    if (rate.isNegative()) return negative;
    return rate > Decimal(100) ? tooHigh : std::string_view();
}

void tell(std::string_view text) { ui::Message(text, "", Icon::None, Button::Ok); }

// ---------------------------------------------------------------- vendor

class VendorForm : public CodeForm {
public:
    using CodeForm::CodeForm;

    // Entering the abbreviation sets it to the name's first five
    // characters; what the user types there then stays.
    Level TakeSelected() override {
        if (event_.on("?VEN:ABBREV")) {
            rec()[VEN::ABBREV] = cutToWidth(text(VEN::Name), 5);
            window().display("?VEN:ABBREV");
        }
        return CodeForm::TakeSelected();
    }
};

// ---------------------------------------------------------------- category

// A code field of the category form looked up in another table.
struct CodeLookup {
    const char* entry;   // the form's entry
    db::FieldId<CategoryTable> field;  // its field of the category record
    const char* button;                // its lookup button
    std::string_view table;            // the table looked up, its code field and key
    db::AnyField code;
    db::AnyKey key;
    void (*browse)();  // the lookup, called in select mode
};

const CodeLookup kCategoryLookups[] = {
    {"?CAT:TYPE", CAT::Type, "?CALLLOOKUP", TYP::Table, TYP::Code, TYP::CodeKey, ViewType},
    {"?CAT:ACCTRCPT", CAT::AcctRcpt, "?CALLLOOKUP:2", CHA::Table, CHA::AcctCode, CHA::KeyAcctCode, ViewChart},
    {"?CAT:ACCTCOST", CAT::AcctCost, "?CALLLOOKUP:5", CHA::Table, CHA::AcctCode, CHA::KeyAcctCode, ViewChart},
    {"?CAT:ACCTDEPN", CAT::AcctDepn, "?CALLLOOKUP:3", CHA::Table, CHA::AcctCode, CHA::KeyAcctCode, ViewChart},
    {"?CAT:ACCTADEP", CAT::AcctADep, "?CALLLOOKUP:4", CHA::Table, CHA::AcctCode, CHA::KeyAcctCode, ViewChart},
    {"?CAT:ACCTPNL", CAT::AcctPnl, "?CALLLOOKUP:6", CHA::Table, CHA::AcctCode, CHA::KeyAcctCode, ViewChart},
};

class CategoryForm : public CodeForm {
public:
    using CodeForm::CodeForm;

    Level Init() override {
        Level l = CodeForm::Init();
        if (l == Level::Benign) showType();
        return l;
    }

    Level TakeAccepted() override {
        for (const CodeLookup& l : kCategoryLookups) {
            if (event_.on(l.entry)) {
                checkCode(l);
                return Level::Benign;
            }
            if (event_.on(l.button)) {
                Update();
                fw::Access(l.table)[l.code] = text(l.field);
                if (lookUp(l) == Response::Completed) rec()[l.field] = std::string(fw::Access(l.table)[l.code].text());
                showType();
                return Level::Benign;
            }
        }
        if (event_.on("?CAT:DEPRATE")) {
            checkRate();
            return Level::Benign;
        }
        return CodeForm::TakeAccepted();
    }

    // The completion pass checks the rate again, but not the codes: a code
    // the user left after cancelling its lookup is stored as typed.
    bool AcceptField(const Control& c) override {
        if (sameId(c.id, "?CAT:DEPRATE")) checkRate();
        return CodeForm::AcceptField(c);
    }

private:
    // A lookup on this thread in select mode; a form opened to view a
    // record opens none.
    Response lookUp(const CodeLookup& l) {
        if (request == Request::View) return Response::Cancelled;
        WindowRequest() = Request::Select;
        l.browse();
        WindowRequest() = Request::None;
        return WindowResponse();
    }

    // A code entered: blank passes, a code the table holds passes (spelled
    // as the table spells it), any other opens the lookup. A cancelled lookup
    // puts the cursor back into the entry, with the typed code still in it.
    void checkCode(const CodeLookup& l) {
        bool back = false;
        if (!text(l.field).empty()) {
            fw::FileManager& fm = fw::Access(l.table);
            if (!fm.FetchCode(l.key, rec()[l.field])) {
                if (lookUp(l) == Response::Completed)
                    rec()[l.field] = std::string(fm[l.code].text());
                else
                    back = true;
            }
        }
        showType();
        if (back) window().select(l.entry);
    }

    // The type's description always belongs to the code in the field.
    void showType() {
        fw::FileManager& typ = fw::Access(TYP::Table);
        typ.UseFile(fw::UseRequest::Initialise);
        typ[TYP::Code] = text(CAT::Type);
        if (text(CAT::Type).empty() || !typ.TryFetch(TYP::CodeKey)) typ.rec().clear();
        window().display();
    }

    void checkRate() {
        const std::string_view refusal =
            rateRefusal(rec(), CAT::DepRate, kCategoryRateTooHigh, kCategoryRateNegative);
        if (refusal.empty()) return;
        tell(refusal);
        rec()[CAT::DepRate] = Decimal(0);
        window().display("?CAT:DEPRATE");
    }
};

// ---------------------------------------------------------------- tax category

class TaxCategoryForm : public CodeForm {
public:
    using CodeForm::CodeForm;

    Level TakeAccepted() override {
        if (event_.on("?TAX:INITRATE") || event_.on("?TAX:AARATE")) {
            checkRate(event_.control);
            return Level::Benign;
        }
        return CodeForm::TakeAccepted();
    }

    // A rate above 100.00 or below 0.00 stops the completion pass with the rate at 0.00;
    // a further Save stores it.
    bool AcceptField(const Control& c) override {
        if ((sameId(c.id, "?TAX:INITRATE") || sameId(c.id, "?TAX:AARATE")) && !checkRate(c.id)) return false;
        return CodeForm::AcceptField(c);
    }

private:
    // Each entry checks its own rate; false when it was refused.
    bool checkRate(const std::string& id) {
        const bool initial = sameId(id, "?TAX:INITRATE");
        const db::FieldId<TaxCatTable> field = initial ? TAX::InitRate : TAX::AARate;
        const std::string_view refusal =
            rateRefusal(rec(), field, initial ? kInitRateTooHigh : kAnnualRateTooHigh,
                        initial ? kInitRateNegative : kAnnualRateNegative);
        if (refusal.empty()) return true;
        tell(refusal);
        rec()[field] = Decimal(0);
        window().display(id);
        window().select(id);
        return false;
    }
};

// ---------------------------------------------------------------- currencies

std::atomic<bool> exitCancels{false};

// The form that keeps one home currency: a currency added as home while
// another is stored as home is refused, once for every stored home
// currency; the home flag of a stored currency is not changed here.
class ForexForm : public CodeForm {
public:
    using CodeForm::CodeForm;

    Level Init() override {
        const Level l = CodeForm::Init();
        if (l == Level::Benign && request == Request::Change)
            window().modify("?FRX:HOME", ui::Change::State, [](Control& c) { c.disabled = true; });
        return l;
    }

    // Before the completion: the form stays open with what the user
    // entered, the focus on Save.
    Level Save() override {
        if (request == Request::Insert) {
            Update();
            if (text(FRX::HOME) == "Y") {
                const int homes = storedHomes();
                for (int i = 0; i < homes; ++i) tell(kOneHomeCurrency);
                if (homes > 0) {
                    window().select("?OK");
                    return Level::Benign;
                }
            }
        }
        return CodeForm::Save();
    }

    Level Leave() override {
        if (!exitCancels) return CodeForm::Leave();
        response = Response::Cancelled;
        return Level::Fatal;
    }

private:
    // How many stored currencies are marked home (the new one is not
    // stored yet).
    int storedHomes() {
        db::Table t(file().spec().def);
        if (!t.open(db::OpenMode::ReadOnly) || !t.setPhysical()) return 0;
        const int home = FRX::HOME;
        int n = 0;
        while (t.next()) n += t.rec().text(home) == "Y";
        return n;
    }
};

template <class F>
std::unique_ptr<CodeForm> make(const Variant& v) {
    return std::make_unique<F>(v);
}

}  // namespace

void currencyExitCancels(bool on) { exitCancels = on; }

std::unique_ptr<CodeForm> makeVendorForm(const Variant& v) { return make<VendorForm>(v); }
std::unique_ptr<CodeForm> makeCategoryForm(const Variant& v) { return make<CategoryForm>(v); }
std::unique_ptr<CodeForm> makeTaxCategoryForm(const Variant& v) { return make<TaxCategoryForm>(v); }
std::unique_ptr<CodeForm> makeForexForm(const Variant& v) { return make<ForexForm>(v); }

}  // namespace qm::codetables
