#pragma once
// Internal: the update form of the code tables, and the overrides of the
// tables that do more than the pattern.
#include <memory>
#include <string>
#include <string_view>

#include "qm/wnd/form.h"
#include "variants.h"

namespace qm::codetables {

// The window of a variant's form: the mode caption, the fields laid out
// row by row from the field table, Save and Exit.
ui::WindowDef formDef(const Variant& v);

// The pattern's form: the variant's window, tables, recall key and recall
// fields, and the telephone entries that take the company's picture.
class CodeForm : public wnd::UpdateForm {
public:
    explicit CodeForm(const Variant& v);
    const Variant& variant() const { return v_; }

protected:
    // A text field of the form's record without trailing blanks.
    std::string text(std::string_view field);
    std::string text(db::AnyField field) { return textAt(rec().field(field)); }
    std::string textAt(int field);

    const Variant& v_;
};

// The overrides.
std::unique_ptr<CodeForm> makeVendorForm(const Variant& v);
std::unique_ptr<CodeForm> makeCategoryForm(const Variant& v);
std::unique_ptr<CodeForm> makeTaxCategoryForm(const Variant& v);
std::unique_ptr<CodeForm> makeForexForm(const Variant& v);

}  // namespace qm::codetables
