// The query-by-example form: building conditions, removing them, paging the
// items, saving and loading a named query, the popup's quick queries, and
// Cancel putting the conditions back.
#include "fixture.h"
#include "qm/dialogs/queryform.h"
#include "qm/fw/view.h"

using namespace dlgtest;
using namespace qm::dialogs;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The query's items over the Thing buffer: Name, Price, Bought, then a row
// of further copies so that the list needs more than one page.
void addItems(fw::QueryByExample& q, const db::Record& rec) {
    q.addItem(rec, "UPPER(THG:No)", "Number", "@s6");
    q.addItem(rec, "UPPER(THG:Name)", "Name", "@s20");
    q.addItem(rec, "THG:Price", "Price", "@n9.2");
    q.addItem(rec, "THG:Bought", "Bought", "@d6");
    for (int i = 5; i <= 14; ++i) q.addItem(rec, "THG:Name", "Extra " + std::to_string(i), "@s10");
}

Rows shown(Window& w) {
    Rows out;
    for (const auto& r : w.control(kQbeList).rows) out.push_back(r.cells);
    return out;
}

// Names of the things the query lets through, in number order.
std::vector<std::string> matching(const fw::QueryByExample& q) {
    auto& fm = fw::Access("Thing");
    fw::View v(fm.table());
    v.setOrder(fw::ViewOrder::byKey("THG:NoKey"));
    v.setFilter(q.filter());
    std::vector<std::string> out;
    EXPECT_TRUE(v.top().ok());
    while (v.next().ok()) out.emplace_back(fm.rec().text(1));
    return out;
}

class QueryTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        const char* names[] = {"Water PUMP", "Desk", "Spare pump", "Pumpkin", "Chair"};
        const char* prices[] = {"1500.00", "250.00", "75.50", "3.00", "99.99"};
        addThings(5, [&](int i, db::Record& r) {
            r["THG:Name"] = names[i - 1];
            r["THG:Price"] = Decimal::parse(prices[i - 1]);
        });
    }
    // Runs `body` on thread 1 with the Thing table open and a query over its buffer.
    void withQuery(Script s, std::function<void(fw::QueryByExample&)> body) {
        EXPECT_SCRIPT_OK(s, [&] {
            auto& fm = fw::Access("Thing");
            ASSERT_EQ(fm.Open(), Level::Benign);
            fw::QueryByExample q("ThingQuery");
            addItems(q, fm.rec());
            body(q);
            fm.Close();
        });
    }
};

}  // namespace

TEST_F(QueryTest, TheFormBuildsConditionsAndSavesThemUnderAName) {
    // The text with which the query refuses a price that is no number.
    std::string refusal;
    withQuery(Script(), [&](fw::QueryByExample& q) { refusal = q.setCondition(2, fw::QbeOp::Less, "cheap"); });
    ASSERT_FALSE(refusal.empty());

    Script build;
    build.window("Query by Example")
        .check([](Window& w) {
            ASSERT_EQ(w.control(kQbeList).rows.size(), 12u);
            EXPECT_EQ(shown(w)[1], (std::vector<std::string>{"Name", "", ""}));
            EXPECT_EQ(w.control(kQbeList).choice, 1);
            EXPECT_EQ(w.text(kQbeOperator), "Equal");
        })
        .choose(std::string(kQbeList), 2)
        .check([](Window& w) { EXPECT_EQ(w.control(kQbeValue).picture, "@s20"); })
        .choose(std::string(kQbeOperator), 7)  // Contains
        .type(std::string(kQbeValue), "pump")
        .choose(std::string(kQbeList), 3)
        // A number is typed in the item's own picture; text matched against
        // it is plain text of the picture's width.
        .choose(std::string(kQbeOperator), 7)  // Contains
        .check([](Window& w) { EXPECT_EQ(w.control(kQbeValue).picture, "@s10"); })
        .choose(std::string(kQbeOperator), 3)  // Less Than
        .check([](Window& w) { EXPECT_EQ(w.control(kQbeValue).picture, "@n9.2"); })
        .type(std::string(kQbeValue), "1000")
        .check([](Window& w) {
            EXPECT_EQ(shown(w)[1], (std::vector<std::string>{"Name", "Contains", "pump"}));
            EXPECT_EQ(shown(w)[2], (std::vector<std::string>{"Price", "Less Than", "1,000.00"}));
        })
        .type(std::string(kQbeValue), "cheap")
        .message("Query by Example", "Price: " + refusal, Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), kQbeValue);
            EXPECT_EQ(shown(w)[2], (std::vector<std::string>{"Price", "Less Than", "1,000.00"}));
        })
        .type(std::string(kQbeValue), "1000")
        .type(std::string(kQbeName), "Cheap pumps")
        .check([](Window& w) {
            // Each letter is one control's: Save is pressed by its own.
            for (char k = 'A'; k <= 'Z'; ++k) EXPECT_LE(w.mnemonics(key::Alt | k).size(), 1u) << k;
        })
        .key(key::Alt | 'S')
        .check([](Window& w) {
            EXPECT_EQ(w.control(kQbeSaved).choices, std::vector<std::string>{"Cheap pumps"});
            EXPECT_EQ(w.text(kQbeSaved), "Cheap pumps");
        })
        .press(std::string(kQbeOk))
        .closed();
    std::vector<std::string> found;
    withQuery(build, [&](fw::QueryByExample& q) {
        EXPECT_EQ(QueryForm(q).Ask(), Response::Completed);
        found = matching(q);
    });
    EXPECT_EQ(found, (std::vector<std::string>{"Spare pump", "Pumpkin"}));

    // Another opening of the window loads the query by name; the popup offers it too.
    Script load;
    load.window("Query by Example")
        .check([](Window& w) {
            EXPECT_EQ(shown(w)[1], (std::vector<std::string>{"Name", "", ""}));
        })
        .choose(std::string(kQbeSaved), 1)
        .press(std::string(kQbeLoad))
        .check([](Window& w) {
            EXPECT_EQ(shown(w)[1], (std::vector<std::string>{"Name", "Contains", "pump"}));
            EXPECT_EQ(shown(w)[2], (std::vector<std::string>{"Price", "Less Than", "1,000.00"}));
        })
        .press(std::string(kQbeOk))
        .closed();
    std::vector<std::string> popup;
    withQuery(load, [&](fw::QueryByExample& q) {
        QueryForm form(q);
        EXPECT_EQ(form.Ask(), Response::Completed);
        found = matching(q);
        q.clear();
        for (const auto& e : form.popupEntries()) popup.push_back(e.text + " " + e.icon);
        EXPECT_TRUE(form.takePopup(1));
        EXPECT_EQ(q.conditions().size(), 2u);
    });
    EXPECT_EQ(found, (std::vector<std::string>{"Spare pump", "Pumpkin"}));
    EXPECT_EQ(popup, (std::vector<std::string>{"&Query QkQBE.ico", "Cheap pumps QkLoad.ico"}));
}

TEST_F(QueryTest, RemovingPagingAndCancelling) {
    // A blank value and Remove take conditions away; the items beyond the
    // first page are reached by scrolling; Cancel puts back what was there.
    Script s;
    s.window("Query by Example")
        .check([](Window& w) {
            EXPECT_EQ(shown(w)[1], (std::vector<std::string>{"Name", "Equal", "DESK"}));
        })
        .choose(std::string(kQbeList), 2)
        .check([](Window& w) { EXPECT_EQ(w.text(kQbeValue), "DESK"); })
        .type(std::string(kQbeValue), "")
        .choose(std::string(kQbeList), 1)
        .press(std::string(kQbeRemove))
        .check([](Window& w) {
            EXPECT_EQ(shown(w)[0], (std::vector<std::string>{"Number", "", ""}));
            EXPECT_EQ(shown(w)[1], (std::vector<std::string>{"Name", "", ""}));
        })
        .scroll(std::string(kQbeList), EventKind::PageDown)
        .check([](Window& w) {
            EXPECT_EQ(shown(w).back(), (std::vector<std::string>{"Extra 14", "", ""}));
            EXPECT_GT(w.control(kQbeList).scroll, 0);
        })
        .scroll(std::string(kQbeList), EventKind::ScrollBottom)
        .type(std::string(kQbeValue), "x")
        .check([](Window& w) {
            EXPECT_EQ(shown(w).back(), (std::vector<std::string>{"Extra 14", "Equal", "x"}));
        })
        .press(std::string(kQbeOk))
        .window("Query by Example")  // opened again at once
        .choose(std::string(kQbeList), 1)
        .type(std::string(kQbeValue), "T00002")
        .press(std::string(kQbeCancel))
        .closed();
    withQuery(s, [&](fw::QueryByExample& q) {
        ASSERT_EQ(q.setCondition(1, fw::QbeOp::Equal, "DESK"), "");
        ASSERT_EQ(q.setCondition(0, fw::QbeOp::BeginsWith, "T0"), "");
        QueryForm form(q);
        EXPECT_EQ(form.Ask(), Response::Completed);
        ASSERT_EQ(q.conditions().size(), 1u);
        EXPECT_EQ(q.conditions()[0].item, 13);
        EXPECT_EQ(form.Ask(), Response::Cancelled);
        ASSERT_EQ(q.conditions().size(), 1u);
        EXPECT_EQ(q.conditions()[0].item, 13);
        EXPECT_EQ(q.conditions()[0].value, "x");
    });
}

// A saved query whose conditions no longer all read as values of their
// fields (its date written another way, a field the list no longer has) is
// loaded without them, and the user is told which: from the form's Load and
// from the popup alike.
TEST_F(QueryTest, ConditionsLeftOutOfALoadedQueryAreNamed) {
    IniFile& ini = AppIni();
    ini.setInt("ThingQuery", "QueryCount", 1);
    ini.setString("ThingQuery", "Query1Name", "Old");
    ini.setInt("ThingQuery", "Query1Conditions", 3);
    const char* saved[3][3] = {{"UPPER(THG:Name)", "Contains", "PUMP"},
                               {"THG:Bought", "Greater Than", "2024-12-31"},
                               {"THG:Colour", "Equal", "Red"}};
    for (int j = 1; j <= 3; ++j) {
        ini.setString("ThingQuery", "Query1Item" + std::to_string(j), saved[j - 1][0]);
        ini.setString("ThingQuery", "Query1Op" + std::to_string(j), saved[j - 1][1]);
        ini.setString("ThingQuery", "Query1Value" + std::to_string(j), saved[j - 1][2]);
    }
    std::string dateRefusal;
    withQuery(Script(), [&](fw::QueryByExample& q) {
        dateRefusal = q.setCondition(3, fw::QbeOp::Greater, "2024-12-31");
    });
    ASSERT_FALSE(dateRefusal.empty());
    const std::string told =
        "The query Old was loaded without these conditions, which no longer read as values of their fields, so it "
        "may find more records than intended:|Bought Greater Than 2024-12-31 (" + dateRefusal +
        ")|THG:Colour Equal Red (no such field in this query)";

    Script s;
    s.window("Query by Example")
        .choose(std::string(kQbeSaved), 1)
        .press(std::string(kQbeLoad))
        .message("Query by Example", told, Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(shown(w)[1], (std::vector<std::string>{"Name", "Contains", "PUMP"}));
            EXPECT_EQ(shown(w)[3], (std::vector<std::string>{"Bought", "", ""}));
        })
        .press(std::string(kQbeOk))
        .message("Query by Example", told, Button::Ok)
        .closed();
    std::vector<std::string> found;
    withQuery(s, [&](fw::QueryByExample& q) {
        QueryForm form(q);
        EXPECT_EQ(form.Ask(), Response::Completed);
        q.clear();
        EXPECT_TRUE(form.takePopup(1));
        found = matching(q);
    });
    EXPECT_EQ(found, (std::vector<std::string>{"Water PUMP", "Spare pump", "Pumpkin"}));
}
