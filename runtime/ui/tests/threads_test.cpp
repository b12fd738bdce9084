// Cooperative threads: their own table objects, buffers, requests and
// procedure names; waiting without blocking the others; ending.
#include <stdexcept>
#include <thread>

#include "fixture.h"
#include "qm/db/config.h"
#include "qm/db/table.h"

using namespace uitest;

namespace {

// A lookup a procedure calls by a plain call: it runs on the caller's thread
// and sees the caller's buffers.
std::string nameInMyBuffer() { return std::string(fw::Access("Thing").rec().text(1)); }

}  // namespace

TEST_F(UiTest, StartedThreadsKeepTheirOwnBuffersRequestsAndProcedureNames) {
    std::vector<std::string> log;
    std::vector<const void*> objects;
    int done = 0;
    auto worker = [&](std::string no, std::string name, Request request) {
        return [&, no, name, request] {
            auto& fm = fw::Access("Thing");
            objects.push_back(&fm);
            ASSERT_EQ(fm.Open(), Level::Benign);
            fm.PrimeRecord();
            fm.rec()["THG:No"] = no;
            fm.rec()["THG:Name"] = name;
            WindowRequest() = request;
            AppErrors().setProcedureName("Worker" + no);
            thisThread().local<std::string>(&log) = name;
            log.push_back(no + " filled");
            yieldToOthers();  // the other worker fills its own buffer meanwhile
            log.push_back(no + " checked");
            EXPECT_EQ(nameInMyBuffer(), name);
            EXPECT_EQ(WindowRequest(), request);
            EXPECT_EQ(AppErrors().procedureName(), "Worker" + no);
            EXPECT_EQ(thisThread().local<std::string>(&log), name);
            EXPECT_EQ(fm.Insert(), Level::Benign);
            AppErrors().clearProcedureName();
            fm.Close();
            ++done;
        };
    };
    Script nothingShown;
    EXPECT_SCRIPT_OK(nothingShown, [&] {
        EXPECT_EQ(threadNumber(), 1);
        EXPECT_EQ(start(worker("T1", "first", Request::Select)), 2);
        EXPECT_EQ(start(worker("T2", "second", Request::Insert)), 3);
        while (done < 2) yieldToOthers();
        EXPECT_EQ(WindowRequest(), Request::None);
        EXPECT_EQ(AppErrors().procedureName(), "");
        // Both records reached the one file; the main thread reads them with its own objects.
        auto& fm = fw::Access("Thing");
        objects.push_back(&fm);
        ASSERT_EQ(fm.Open(), Level::Benign);
        for (auto [no, name] : {std::pair{"T1", "first"}, std::pair{"T2", "second"}}) {
            fm.rec()["THG:No"] = no;
            ASSERT_EQ(fm.Fetch("THG:NoKey"), Level::Benign) << no;
            EXPECT_EQ(fm.rec().text(1), name);
        }
        fm.Close();
    });
    EXPECT_EQ(log, (std::vector<std::string>{"T1 filled", "T2 filled", "T1 checked", "T2 checked"}));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_NE(objects[0], objects[1]);
    EXPECT_NE(objects[0], objects[2]);
    EXPECT_NE(objects[1], objects[2]);
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ended, (std::vector<int>{2, 3, 1}));
}

TEST_F(UiTest, AThreadWaitingForABusyTableLetsTheOthersRun) {
    std::vector<std::string> log;
    int done = 0;
    Script nothingShown;
    EXPECT_SCRIPT_OK(nothingShown, [&] {
        // The holder writes inside a transaction and keeps it open while it waits.
        start([&] {
            auto& fm = fw::Access("Thing");
            ASSERT_EQ(fm.Open(), Level::Benign);
            db::Transaction tx;
            ASSERT_TRUE(tx.begin({&fm.table()}, 1000).ok());
            fm.PrimeRecord();
            fm.rec()["THG:No"] = "H1";
            ASSERT_TRUE(fm.table().add().ok());
            log.push_back("holder locked");
            sleepFor(100);
            log.push_back("holder commits");
            EXPECT_TRUE(tx.commit().ok());
            fm.Close();
            ++done;
        });
        // The writer meets the busy table and waits for it.
        start([&] {
            auto& fm = fw::Access("Thing");
            ASSERT_EQ(fm.Open(), Level::Benign);
            fm.PrimeRecord();
            fm.rec()["THG:No"] = "W1";
            log.push_back("writer inserts");
            EXPECT_EQ(fm.Insert(), Level::Benign);
            log.push_back("writer inserted");
            fm.Close();
            ++done;
        });
        // A third thread keeps working meanwhile.
        start([&] {
            for (int i = 0; i < 3; ++i) {
                sleepFor(20);
                log.push_back("ticker");
            }
            ++done;
        });
        while (done < 3) sleepFor(10);
    });
    auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    ASSERT_EQ(log.size(), 7u) << testing::PrintToString(log);
    EXPECT_LT(at("holder locked"), at("writer inserts"));
    EXPECT_LT(at("writer inserts"), at("ticker"));
    EXPECT_LT(at("holder commits"), at("writer inserted"));
    EXPECT_EQ(std::count(log.begin(), log.begin() + at("holder commits"), "ticker"), 3);
}

// A system thread of the program's own (a table file opened ahead, say)
// that meets a busy table while a window's thread runs: it is outside the
// window runtime, so it waits where it is and never takes over the running
// thread, which goes on as before.
TEST_F(UiTest, ASystemThreadOfItsOwnWaitsForABusyTableOutsideTheWindowRuntime) {
    Script nothingShown;
    EXPECT_SCRIPT_OK(nothingShown, [&] {
        int seenThere = -1;
        bool waited = false;
        std::thread other([&] {
            seenThere = threadNumber();
            // Only outside the runtime can it wait without taking a fiber
            // over from another system thread.
            if (seenThere == 0) {
                db::busyWait(0);
                waited = true;
            }
        });
        other.join();
        EXPECT_EQ(seenThere, 0) << "the other system thread was taken for the window's thread";
        EXPECT_TRUE(waited);
        EXPECT_EQ(threadNumber(), 1);
        sleepFor(1);  // the window's thread still waits and runs as its own
        EXPECT_EQ(threadNumber(), 1);
    });
}

TEST_F(UiTest, AnExceptionInAThreadEndsTheRunAndEveryThreadWithItsEndHook) {
    std::string why = runScript(Script{}, [&] {
        start([] {
            while (true) sleepFor(10);
        });
        start([] {
            sleepFor(5);
            throw std::runtime_error("the ledger is gone");
        });
        while (true) sleepFor(10);
    });
    EXPECT_NE(why.find("the ledger is gone"), std::string::npos) << why;
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<int>{1, 2, 3}));
}

TEST_F(UiTest, EndingTheMainProcedureClosesTheWindowsOfTheOtherThreads) {
    std::vector<std::string> otherEvents;
    Response otherResponse = Response::None;
    WindowDef mainDef{.title = "Main", .controls = {button("?CLOSE", "E&xit", {})}};
    WindowDef otherDef{.title = "Other", .controls = {button("?OK", "&OK", {})}};
    Script s;
    s.window("Main").window("Other").in("Main").press("?CLOSE").message("Other", "Leave the other window?", Button::Yes);
    EXPECT_SCRIPT_OK(s, [&] {
        start([&] {
            struct Other : WindowManager {
                using WindowManager::WindowManager;
                std::vector<std::string>* seen;
                Level TakeWindowEvent() override {
                    seen->push_back(eventName(event().kind));
                    return WindowManager::TakeWindowEvent();
                }
                // Closing asks first; the program waits for the answer even
                // though its main procedure has ended.
                Level TakeCloseEvent() override {
                    Button b = Message("Leave the other window?", "Other", Icon::Question, Button::Yes | Button::No);
                    seen->push_back(b == Button::Yes ? "answered Yes" : "answered No");
                    return WindowManager::TakeCloseEvent();
                }
            } other("Other", otherDef);
            other.seen = &otherEvents;
            otherResponse = other.Run();
        });
        WindowManager frame("Main", mainDef);
        frame.cancelControl = "?CLOSE";
        frame.Run();
    });
    EXPECT_EQ(otherEvents, (std::vector<std::string>{"OpenWindow", "CloseDown", "answered Yes"}));
    EXPECT_EQ(otherResponse, Response::Cancelled);
}

TEST_F(UiTest, AThreadWaitingInsideACatchBlockKeepsItsOwnException) {
    std::vector<std::string> rethrown;
    int done = 0;
    auto worker = [&](std::string what) {
        return [&, what] {
            try {
                throw std::runtime_error(what);
            } catch (const std::runtime_error&) {
                yieldToOthers();  // the other thread throws and catches meanwhile
                try {
                    throw;
                } catch (const std::runtime_error& e) {
                    rethrown.push_back(e.what());
                }
            }
            ++done;
        };
    };
    EXPECT_SCRIPT_OK(Script{}, [&] {
        start(worker("first"));
        start(worker("second"));
        while (done < 2) yieldToOthers();
    });
    EXPECT_EQ(rethrown, (std::vector<std::string>{"first", "second"}));
}
