// The order of keys and clicks, made by the X server as a clerk's hands make
// them, all at once: one table of cases, each checked by what the form
// stores. The same table runs on a bare display, under openbox and under
// metacity: a window manager may hold a click back while the keys typed
// after it come through, and the keys still act in the order typed.
#include <gtest/gtest.h>

#include <string>

#include "inputorder_cases.h"
#include "qm/test/qtdriver.h"

using namespace qm;
using namespace qm::ui;
using qm::test::drive;
using qm::test::Step;

namespace {

using namespace qm::ui::inputorder;

class QtInputOrder : public ::testing::TestWithParam<OrderCase> {};

}  // namespace

TEST_P(QtInputOrder, EveryKeyAndClickActsInTheOrderMadeAndWhatIsStoredShowsIt) {
    const OrderCase& c = GetParam();
    Clerk r;
    OrderForm f;
    bool boxSeen = false;
    std::vector<Step> steps = stepsOf(r, c, boxSeen);
    drive(r.be, std::move(steps), [&] { f.Run(); }, r.x.onItsWay());
    EXPECT_EQ(boxSeen, bool(c.atBox));
    EXPECT_EQ(f.asset, c.asset);
    EXPECT_EQ(f.rate.toString(2), c.rate);
    EXPECT_EQ(f.method, c.method);
    EXPECT_EQ(f.note, c.note);
    EXPECT_EQ(f.checked, c.checked);
    EXPECT_EQ(r.x.keysTaken(), r.x.keysMade());
    if (c.noneWaits) {
        EXPECT_EQ(r.be.keysWaitedForClicks(), 0) << "a key waited for a click that never comes";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QtInputOrder, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });
