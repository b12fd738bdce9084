/*
 * Runs a window from opening to closing and keeps its place in an INI file between runs. Run calls
 * Init, Open, SetAlerts and the event loop Ask, then Kill, which also runs when Init refuses. Each
 * event goes to the added components first and then to the window's own Take methods, and
 * Level::Fatal from either ends the loop. Requests come in through WindowRequest and results go
 * out through WindowResponse, so Init must take the request before another window runs. The second
 * half reads and writes placements under two sets of key names.
 */
#include "qm/ui/windowmanager.h"

#include <cctype>
#include <limits>
#include <utility>

#include "qm/decimal.h"

namespace qm::ui {

WindowManager::WindowManager(std::string procedureName, WindowDef def)
    : procedureName_(std::move(procedureName)), window_(std::make_unique<Window>(std::move(def))) {}

WindowManager::~WindowManager() {
    // Kill sets dead, so a window already closed is left alone. A derived class that has its own
    // CloseFiles must call Kill in its own destructor, as BrowseWindow does: from here its members
    // are gone and its overrides are no longer reached.
    if (dead) return;
    try {
        Kill();
    } catch (...) {
    }
}

namespace {
// The innermost DesignsOnly object of this thread, or null. Each object remembers the one before
// it in outer_ and puts it back when destroyed, so they must end in the reverse order of their
// creation.
thread_local DesignsOnly* tlDesigns = nullptr;
}

DesignsOnly::DesignsOnly() : outer_(tlDesigns) { tlDesigns = this; }
DesignsOnly::~DesignsOnly() { tlDesigns = outer_; }
DesignsOnly* DesignsOnly::current() { return tlDesigns; }

Response WindowManager::Run() {
    if (DesignsOnly* designs = DesignsOnly::current()) {
        // While a DesignsOnly object lives, the window only hands over its definition. Setting
        // dead keeps the destructor from calling Kill, so no position is saved and WindowResponse
        // stays as it was.
        designs->keep(window_->def());
        dead = true;
        return Response::Cancelled;
    }
    if (Init() == Level::Benign) {
        // A derived Init may have opened the window already, as BrowseWindow::Init does.
        if (!opened) Open();
        SetAlerts();
        Ask();
    }
    // Reached after a failed Init too, so that whatever Init acquired before it gave up is
    // released.
    Kill();
    return response;
}

Level WindowManager::Init() {
    AppErrors().setProcedureName(procedureName_);
    named_ = true;
    request = WindowRequest();
    originalRequest = request;
    // Both shared values are cleared once the request is copied; otherwise a window called from
    // this one would start with this window's request.
    WindowRequest() = Request::None;
    WindowResponse() = Response::None;
    return Level::Benign;
}

void WindowManager::Open() {
    if (opened) return;
    // The kept place is set before the window opens, so that it opens there.
    RestorePosition();
    window_->open();
    opened = true;
}

// Only the pointer is kept: the component must live until Kill has run. The order of adding is the
// order in which TakeEvent offers events.
void WindowManager::AddItem(WindowComponent& c) { items_.push_back(&c); }

void WindowManager::SetAlerts() {
    for (WindowComponent* c : items_) c->SetAlerts();
}

void WindowManager::Update() {
    window_->update();
    for (WindowComponent* c : items_) c->Update();
}

void WindowManager::Reset(bool force) {
    for (WindowComponent* c : items_) c->Reset(force);
}

void WindowManager::Ask() {
    while (!dead && window_->isOpen()) {
        event_ = window_->waitEvent();
        Level l = Level::Benign;
        try {
            l = TakeEvent();
        } catch (const DecimalError& e) {
            // The throw came before l was assigned, so l is still Benign and the loop goes on: a
            // refused value costs the event, not the window. Other exceptions leave the loop.
            refuseValue(e);
        }
        if (l == Level::Fatal) break;
    }
}

void WindowManager::refuseValue(const std::exception& e) {
    Message(std::string(kValueRefused) + "|(" + e.what() + ")", "", Icon::Exclamation, Button::Ok);
    // The window may have closed while the message was up.
    if (!window_->isOpen()) return;
    window_->display();
    // Back to the field, unless the focus is there already: selecting it
    // again would run its Selected step again.
    if (event_.isFieldEvent() && event_.kind != EventKind::Selected && window_->find(event_.control))
        window_->select(event_.control);
}

Level WindowManager::TakeEvent() {
    for (WindowComponent* c : items_) {
        Level l = c->TakeEvent(event_);
        // Notify means the component has dealt with the event: neither later components nor the
        // window's own methods see it. Benign passes it on.
        if (l == Level::Notify) return Level::Benign;
        if (l == Level::Fatal) return Level::Fatal;
    }
    Level rv = Level::Benign;
    if (event_.isFieldEvent()) {
        switch (event_.kind) {
            case EventKind::Accepted: rv = TakeAccepted(); break;
            case EventKind::Rejected: rv = TakeRejected(); break;
            case EventKind::Selected: rv = TakeSelected(); break;
            case EventKind::NewSelection: rv = TakeNewSelection(); break;
            default: break;
        }
        // The general field step runs only if the specific one neither handled the event nor ended
        // the window.
        if (rv == Level::Benign) rv = TakeFieldEvent();
    } else {
        rv = TakeWindowEvent();
    }
    return rv == Level::Notify ? Level::Benign : rv;
}

Level WindowManager::TakeAccepted() {
    // An empty id means that the window has no such button.
    if (!okControl.empty() && event_.on(okControl)) return TakeCompleted();
    if (!cancelControl.empty() && event_.on(cancelControl)) {
        response = Response::Cancelled;
        return Level::Fatal;
    }
    return Level::Benign;
}

// The message names the field by its prompt; once it is answered the entry
// has the focus with its text selected, so that what is typed next replaces
// the refused text.
Level WindowManager::TakeRejected() {
    sayRefused(promptOf(window_->def(), event_.control), kEntryRefusedTitle);
    return Level::Benign;
}

void WindowManager::sayRefused(std::string_view name, std::string_view title) {
    // With the name "Price" and the text "too large", the message reads "Price: too large".
    Message(name.empty() ? event_.text : std::string(name) + ": " + event_.text, title, Icon::Exclamation, Button::Ok);
    if (!window_->isOpen()) return;
    if (const Control* c = window_->find(event_.control); c && c->rejected) {
        if (!sameId(window_->focus(), c->id))
            window_->select(c->id);
        else
            window_->selectFocusText();
    }
}
Level WindowManager::TakeSelected() { return Level::Benign; }
Level WindowManager::TakeNewSelection() { return Level::Benign; }
Level WindowManager::TakeFieldEvent() { return Level::Benign; }

Level WindowManager::TakeWindowEvent() {
    switch (event_.kind) {
        case EventKind::CloseWindow:
        case EventKind::CloseDown: return TakeCloseEvent();
        case EventKind::Help:
            showHelp(event_.text);
            return Level::Benign;
        default: return Level::Benign;
    }
}

Level WindowManager::TakeCloseEvent() {
    // A response already set is kept. PostCompleted relies on this: it sets Completed and posts
    // CloseWindow, which ends up here and would otherwise turn into Cancelled.
    if (response == Response::None) response = Response::Cancelled;
    return Level::Fatal;
}

Level WindowManager::TakeCompleted() {
    // Update comes before the response is set: if it throws a DecimalError, Ask refuses the value
    // and the window stays open, not marked as completed.
    Update();
    response = Response::Completed;
    return Level::Fatal;
}

void WindowManager::PostCompleted() {
    response = Response::Completed;
    window_->post(EventKind::CloseWindow);
}

Level WindowManager::Kill() {
    if (dead) return Level::Notify;
    // Set before the work starts, so that a second call, even one made during the closing or after
    // an exception, returns Notify and repeats nothing.
    dead = true;
    for (WindowComponent* c : items_) c->Kill();
    window_->close();
    CloseFiles();
    if (opened) SavePosition();
    if (named_) AppErrors().clearProcedureName();
    if (response == Response::None) response = Response::Cancelled;
    WindowResponse() = response;
    return Level::Benign;
}

void WindowManager::RestorePosition() {
    if (!ini) return;
    const WindowDef& def = window_->def();
    const KeptPlacement kept = readPlacement(*ini, procedureName_, window_->geometry(), def.resizable);
    if (kept.at) {
        // A window that the backend places (centred, or one of place 0,0 put
        // on the window that opened it or on the screen's middle) was kept at
        // 0,0 by earlier versions without the user moving it: it is placed
        // again, at its kept size.
        const bool placedAgain = kept.at->x == 0 && kept.at->y == 0 && (def.centered || (def.at.x == 0 && def.at.y == 0));
        // A centred window kept at 0,0 with size 300 by 200 gets its design position and the size
        // 300 by 200, and is marked as not having a kept place.
        window_->setGeometry(placedAgain ? Rect{def.at.x, def.at.y, kept.at->w, kept.at->h} : *kept.at);
        window_->setPlaceKept(!placedAgain);
    }
    if (kept.maximized) window_->setMaximized(true);
}

void WindowManager::SavePosition() {
    if (!ini) return;
    writePlacement(*ini, procedureName_, window_->geometry(), window_->maximized(), window_->minimized(),
                   window_->def().resizable);
    // Every position is written when it is put: a program that ends
    // abruptly keeps the positions of the windows it closed.
    ini->save();
}

// ---------------------------------------------------------------- placement format

namespace {

PlacementFormat& format() {
    // One format for the whole program, built on first use; a change by setPlacementFormat applies
    // to later reads and writes.
    static PlacementFormat f;
    return f;
}

// The other naming of a format's keys: a file written with it is read too.
PlacementFormat otherNaming(const PlacementFormat& f) {
    const PlacementFormat classic{}, library = libraryPlacement();
    // The x key alone decides: a custom format with another x name is paired with the classic
    // naming.
    return f.x == classic.x ? library : classic;
}

std::string keyName(std::string_view prefix, const std::string& name) { return std::string(prefix) + name; }

std::optional<long long> number(const IniFile& ini, std::string_view section, const std::string& k) {
    if (!ini.has(section, k)) return std::nullopt;
    // The lowest long long serves as the mark for "no number", so it cannot itself be read as a
    // value.
    const long long none = std::numeric_limits<long long>::min();
    const long long v = ini.getInt(section, k, none);
    return v == none ? std::nullopt : std::optional<long long>(v);
}

// "Yes" or "No", whatever the case, or a number (not 0: on).
std::optional<bool> state(const IniFile& ini, std::string_view section, const std::string& k) {
    if (!ini.has(section, k)) return std::nullopt;
    std::string v = ini.getString(section, k);
    // tolower is undefined for negative values, hence the cast for characters above 127.
    for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (v == "yes") return true;
    if (v == "no") return false;
    return ini.getInt(section, k, 0) != 0;
}

}  // namespace

PlacementFormat libraryPlacement() {
    PlacementFormat f;
    f.x = "XPos";
    f.y = "YPos";
    f.maximized = "Maximize";
    f.minimized = "Minimize";
    // Width and height keep their default names, so both namings share these two keys.
    f.yesNo = true;
    return f;
}

void setPlacementFormat(PlacementFormat f) { format() = std::move(f); }
const PlacementFormat& placementFormat() { return format(); }

KeptPlacement readPlacement(const IniFile& ini, std::string_view section, Rect design, bool resizable,
                            std::string_view prefix) {
    KeptPlacement kept;
    if (section.empty() || !ini.hasSection(section)) return kept;
    const PlacementFormat& f = format();
    const PlacementFormat o = otherNaming(f);
    auto num = [&](const std::string& own, const std::string& other) {
        // Each value is looked up by itself, first under the current name and then under the
        // other.
        if (auto v = number(ini, section, keyName(prefix, own))) return v;
        return number(ini, section, keyName(prefix, other));
    };
    const auto x = num(f.x, o.x), y = num(f.y, o.y);
    // One coordinate is enough. With only x kept as 40 and a design of 10,20,300,200, the result
    // is 40,20,300,200.
    if (x || y) {
        Rect r = design;
        r.x = static_cast<int>(x.value_or(r.x));
        r.y = static_cast<int>(y.value_or(r.y));
        // A fixed-size window ignores a kept size, so a changed design takes effect.
        if (resizable) {
            r.w = static_cast<int>(num(f.width, o.width).value_or(r.w));
            r.h = static_cast<int>(num(f.height, o.height).value_or(r.h));
        }
        kept.at = r;
    }
    auto on = state(ini, section, keyName(prefix, f.maximized));
    if (!on) on = state(ini, section, keyName(prefix, o.maximized));
    kept.maximized = on.value_or(false);
    return kept;
}

void writePlacement(IniFile& ini, std::string_view section, Rect at, bool maximized, bool minimized, bool resizable,
                    std::string_view prefix) {
    const PlacementFormat& f = format();
    auto put = [&](const std::string& name, bool on) {
        if (f.yesNo)
            ini.setString(section, keyName(prefix, name), on ? "Yes" : "No");
        else
            ini.setInt(section, keyName(prefix, name), on ? 1 : 0);
    };
    put(f.maximized, maximized);
    put(f.minimized, minimized);
    const bool normal = !maximized && !minimized;
    // Either the window's kind or its present state decides on the size. A maximized resizable
    // window under the first rule writes its size but not its position.
    const bool sized = f.sizeOnlyWhenResizable ? resizable : normal;
    const std::pair<const std::string*, int> values[] = {
        {&f.x, at.x}, {&f.y, at.y}, {&f.width, at.w}, {&f.height, at.h}};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string k = keyName(prefix, *values[i].first);
        // The first two entries are the position, the other two the size, so the order of the
        // array matters. A value not written is deleted or, without removeUnwritten, left as last
        // stored.
        if (i < 2 ? normal : sized)
            ini.setInt(section, k, values[i].second);
        else if (f.removeUnwritten)
            ini.deleteKey(section, k);
    }
    // The keys of the other naming go: the section holds one set.
    const PlacementFormat o = otherNaming(f);
    // Names that the current format uses as well are spared; deleting them would remove values
    // written just above.
    for (const std::string* name : {&o.x, &o.y, &o.width, &o.height, &o.maximized, &o.minimized})
        if (*name != f.x && *name != f.y && *name != f.width && *name != f.height && *name != f.maximized &&
            *name != f.minimized)
            ini.deleteKey(section, keyName(prefix, *name));
}

}  // namespace qm::ui
