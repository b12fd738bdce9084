// A browse over 100,000 records shows them page by page: it reads the rows
// it shows and no others.
#include <cstdio>

#include "fixture.h"

using namespace wtest;

namespace {

// The table definition lives in a function-local static, because its address is pushed onto the
// fixture's tables below and must stay valid while the browse uses it.
const fw::TableSpec& bigSpec() {
    static const fw::TableSpec spec = [] {
        fw::TableSpec s;
        s.def.label = "Big";
        s.def.prefix = "BIG";
        s.def.fields = {db::String("BIG:Code", 8), db::String("BIG:Name", 20)};
        s.def.keys = {db::Key("BIG:CodeKey", {"BIG:Code"}, db::Unique)};
        return s;
    }();
    return spec;
}

// A multiple of kPage, so that the last page is a full one and paging down from the top lands
// exactly on it.
constexpr int kBig = 100000;
constexpr int kPage = 20;  // rows the list shows

// Pads the number to six digits so that the key's text order is also the numeric order. 42 gives
// C000042, seven characters, which fits the 8-character field.
std::string bigCode(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "C%06d", i);
    return b;
}

Rows codes(int from, int n) {
    Rows out;
    for (int i = 0; i < n; ++i) out.push_back(bigCode(from + i));
    return out;
}

Rows firstCells(const Window& w) {
    Rows out;
    for (const auto& r : w.control("?BROWSE:1").rows) out.push_back(r.cells.at(0));
    return out;
}

}  // namespace

TEST_F(WindowsTest, ABrowseWalksALargeTablePageByPage) {
    {
        db::Table t(bigSpec().def);
        ASSERT_TRUE(t.open().ok());
        db::Transaction tx;
        ASSERT_TRUE(tx.begin({&t}, 1000).ok());
        for (int i = 0; i < kBig; ++i) {
            t.rec().clear();
            // Fields are addressed by their position in bigSpec(): 0 is BIG:Code, 1 is BIG:Name.
            t.rec().setText(0, bigCode(i));
            t.rec().setText(1, "name");
            ASSERT_TRUE(t.add().ok());
        }
        ASSERT_TRUE(tx.commit().ok());
    }
    tables.push_back(&bigSpec());

    long long read = 0;  // records the list took from its view
    Script s;
    s.window("Browse Big").check([&](Window& w) {
        EXPECT_EQ(firstCells(w), codes(0, kPage));
        EXPECT_EQ(read, kPage) << "opening reads one page";
    });
    // Opening already shows the first of the 5,000 pages, so the loop starts at 1 and pages down
    // 4,999 times.
    for (int page = 1; page < kBig / kPage; ++page) s.scroll("?BROWSE:1", EventKind::PageDown);
    s.check([&](Window& w) {
         EXPECT_EQ(firstCells(w), codes(kBig - kPage, kPage));
         // 20 records on opening and 20 for each of the 4,999 pages make 100,000; a page read
         // twice would push the count above that.
         EXPECT_EQ(read, kBig) << "every record was read once on the way down";
     })
        .scroll("?BROWSE:1", EventKind::PageDown)  // at the end: nothing more to read
        .check([&](Window& w) { EXPECT_EQ(highlighted(w), bigCode(kBig - 1)); })
        .scroll("?BROWSE:1", EventKind::ScrollTop)
        .check([&](Window& w) {
            EXPECT_EQ(firstCells(w), codes(0, kPage));
            EXPECT_EQ(w.control("?BROWSE:1").scroll, 0);
        })
        .scroll("?BROWSE:1", EventKind::ScrollDrag, 50)
        .check([&](Window& w) { EXPECT_EQ(highlighted(w), bigCode(kBig / 2)); })
        .scroll("?BROWSE:1", EventKind::ScrollBottom)
        .check([&](Window& w) {
            EXPECT_EQ(firstCells(w), codes(kBig - kPage, kPage));
            EXPECT_EQ(highlighted(w), bigCode(kBig - 1));
            EXPECT_EQ(w.control("?BROWSE:1").scroll, 100);
        })
        .press("?CLOSE")
        .closed();
    long long beforeEnd = 0;
    EXPECT_SCRIPT_OK(s, [&] {
        fw::FileManager& fm = fw::Access("Big");
        fm.UseFile(fw::UseRequest::Initialise);
        BrowseWindow w("ViewBig",
                       WindowDef{.title = "Browse Big",
                                 .controls = {list("?BROWSE:1", {0, 0, 200, 10 + 10 * kPage}, {ListColumn{}}),
                                              button("?CLOSE", "E&xit", {})}},
                       "Big");
        w.browse.addColumn(fm.rec(), "BIG:Code");
        w.browse.addSort({fw::ViewOrder::byKey("BIG:CodeKey"), {}, fw::Locator::None});
        EXPECT_TRUE(w.browse.list()
                        .setFilter([&] {
                            // The filter accepts every record; it is there to count how many the
                            // list asks for.
                            ++read;
                            return true;
                        })
                        .ok());
        w.Run();
        // The limit checked below is 100,000 + 80 records: three jumps of one page each take 60,
        // which leaves one page to spare.
        beforeEnd = read;
    });
    // The jumps to the top, the middle and the bottom read a page each.
    EXPECT_LE(beforeEnd, kBig + 4 * kPage);
}
