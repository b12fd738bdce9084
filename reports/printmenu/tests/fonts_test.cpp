// The fonts of fenwold's reports: each member's controls in the face, size,
// weight, slant and colour its page gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/common/test/layoutfonts.h"
#include "qm/printmenu/assignment.h"
#include "qm/printmenu/movements.h"
#include "qm/printmenu/vendors.h"

namespace qm::printmenu::test {
namespace {

using common::test::ControlFont;

report::Layout layoutOf(const std::string& procedure) {
    for (const MovementMember& m : movementReports())
        if (m.procedure == procedure) return movementLayout(m);
    for (const AssignMember& m : assignmentReports())
        if (m.procedure == procedure) return assignmentLayout(m);
    for (const VendorMember& m : vendorReports())
        if (m.procedure == procedure) return vendorLayout(m);
    ADD_FAILURE() << "no member " << procedure;
    return {};
}

// The unit transfers by asset number and by branch: the company name, the
// title, the white captions, the texts of the two lines (by branch the new
// asset number too in the face of the descriptions) and the page number.
// The assignment histories: by asset number the group line in the report's
// type but for the asset's description in bold, by custodian the whole
// group line in bold. The detailed vendor listings: the name, contact and
// address in MS Sans Serif (by name the name bold), the rest of the block,
// e-mail and web site too, in the listing's Tahoma.
TEST(FenwoldFontsTest, EveryMemberPrintsEachControlInItsFont) {
    auto plus = [](std::vector<ControlFont> a, const std::vector<ControlFont>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<ControlFont> unitTransfer = {
        {"VarCoName", "MS Sans Serif 12 bold teal"}, {"String4", "Tahoma 11 bold"},
        {"String29", "Tahoma 8 white"},               {"TRA:OldAssetNo", "Tahoma 8"},
        {"ASS:Description", "MS Sans Serif 8"},       {"TRA:Reference", "MS Sans Serif 8"},
        {"TRA:Remarks", "MS Sans Serif 8"},           {"ReportPageNumber", "Tahoma 8 italic"},
    };
    const std::vector<ControlFont> unitTransferByAssetNo =
        plus(unitTransfer, {{"String5", "Tahoma 8"}, {"TRA:NewAssetNo", "Tahoma 8"}});
    const std::vector<ControlFont> unitTransferByBranch =
        plus(unitTransfer, {{"String31", "Tahoma 8"},
                            {"String39:2", "Tahoma 8 white"},
                            {"TRA:NewAssetNo", "MS Sans Serif 8"},
                            {"ASS:Branch", "Tahoma 8"}});
    const std::vector<ControlFont> historyByAsset = {
        {"VarCoName", "MS Sans Serif 12 bold teal"}, {"String4", "Tahoma 11 bold"},
        {"ASM:AssetNo", "Tahoma 8"},                  {"ASS:Description", "MS Sans Serif 8 bold"},
        {"VarPurchaseDate", "Tahoma 8"},              {"ASM:Type", "Tahoma 8"},
        {"ASS:PurPrice", "Tahoma 8"},                 {"ASM:Category", "Tahoma 8"},
        {"NetBookValue", "Tahoma 8"},                 {"ASM:CustodianID", "Tahoma 8"},
        {"ASM:AssetNo:2", "Tahoma 8 bold"},           {"ReportPageNumber", "Tahoma 8 italic"},
    };
    const std::vector<ControlFont> historyByCustodian = {
        {"ASM:CustodianID", "Tahoma 8 bold"}, {"ASM:Name", "Tahoma 8 bold"},
        {"CUS:Type", "Tahoma 8 bold"},        {"VarTel", "Tahoma 8 bold"},
        {"CUS:Company", "Tahoma 8 bold"},     {"ASM:AssetNo", "Tahoma 8"},
        {"ASS:Description", "MS Sans Serif 8"}, {"ASM:AssetNo:2", "Tahoma 8 bold"},
    };
    const std::vector<ControlFont> vendorBlock = {
        {"VEN:Contact", "MS Sans Serif 8"}, {"VEN:Addr1", "MS Sans Serif 8"}, {"VEN:Addr2", "MS Sans Serif 8"},
        {"VEN:Addr3", "MS Sans Serif 8"},   {"VEN:Addr4", "MS Sans Serif 8"}, {"VEN:VendNo", "Tahoma 8"},
        {"String19", "Tahoma 8"},           {"VarTel", "Tahoma 8"},           {"VarMobile", "Tahoma 8"},
        {"VEN:Email", "Tahoma 8"},          {"VEN:WebSite", "Tahoma 8"},
    };
    const std::vector<ControlFont> vendorsByNo = plus(vendorBlock, {{"VEN:Name", "MS Sans Serif 8"}});
    const std::vector<ControlFont> vendorsByName = plus(vendorBlock, {{"VEN:Name", "MS Sans Serif 8 bold"}});
    const struct {
        const char* procedure;
        const std::vector<ControlFont>& fonts;
    } cases[] = {
        {"AssetTransferUnitByAssetNoRpt", unitTransferByAssetNo},
        {"AssetTransferUnitByBranchRpt", unitTransferByBranch},
        {"EAHistoryAssetNoRpt", historyByAsset},
        {"EAHistoryCustIDRpt", historyByCustodian},
        {"DetVendorVendorNoRpt", vendorsByNo},
        {"DetVendorVendorNameRpt", vendorsByName},
    };
    std::vector<std::string> wrong;
    for (const auto& c : cases)
        for (std::string& w : common::test::fontMismatches(layoutOf(c.procedure), c.fonts)) wrong.push_back(std::move(w));
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace
}  // namespace qm::printmenu::test
