#include "qm/ui/windowmanager.h"

#include "qm/decimal.h"

namespace qm::ui {

WindowManager::WindowManager(std::string procedureName, WindowDef def)
    : procedureName_(std::move(procedureName)), window_(std::make_unique<Window>(std::move(def))) {}

WindowManager::~WindowManager() {
    if (dead) return;
    try {
        Kill();
    } catch (...) {
    }
}

namespace {
thread_local DesignsOnly* tlDesigns = nullptr;
}

DesignsOnly::DesignsOnly() : outer_(tlDesigns) { tlDesigns = this; }
DesignsOnly::~DesignsOnly() { tlDesigns = outer_; }
DesignsOnly* DesignsOnly::current() { return tlDesigns; }

Response WindowManager::Run() {
    if (DesignsOnly* designs = DesignsOnly::current()) {
        designs->keep(window_->def());
        dead = true;
        return Response::Cancelled;
    }
    if (Init() == Level::Benign) {
        if (!opened) Open();
        SetAlerts();
        Ask();
    }
    Kill();
    return response;
}

Level WindowManager::Init() {
    AppErrors().setProcedureName(procedureName_);
    named_ = true;
    request = WindowRequest();
    originalRequest = request;
    WindowRequest() = Request::None;
    WindowResponse() = Response::None;
    return Level::Benign;
}

void WindowManager::Open() {
    if (opened) return;
    RestorePosition();
    window_->open();
    opened = true;
}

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
            refuseValue(e);
        }
        if (l == Level::Fatal) break;
    }
}

void WindowManager::refuseValue(const std::exception& e) {
    Message(std::string(kValueRefused) + "|(" + e.what() + ")", "", Icon::Exclamation, Button::Ok);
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
        if (rv == Level::Benign) rv = TakeFieldEvent();
    } else {
        rv = TakeWindowEvent();
    }
    return rv == Level::Notify ? Level::Benign : rv;
}

Level WindowManager::TakeAccepted() {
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
    if (response == Response::None) response = Response::Cancelled;
    return Level::Fatal;
}

Level WindowManager::TakeCompleted() {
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
    if (!ini || !ini->hasSection(procedureName_)) return;
    const std::string& s = procedureName_;
    Rect r = window_->geometry();
    r.x = static_cast<int>(ini->getInt(s, "X", r.x));
    r.y = static_cast<int>(ini->getInt(s, "Y", r.y));
    if (window_->def().resizable) {
        r.w = static_cast<int>(ini->getInt(s, "Width", r.w));
        r.h = static_cast<int>(ini->getInt(s, "Height", r.h));
    }
    window_->setGeometry(r);
    if (ini->getInt(s, "Maximized", 0) != 0) window_->setMaximized(true);
}

void WindowManager::SavePosition() {
    if (!ini) return;
    const std::string& s = procedureName_;
    ini->setInt(s, "Maximized", window_->maximized() ? 1 : 0);
    ini->setInt(s, "Minimized", window_->minimized() ? 1 : 0);
    if (!window_->maximized() && !window_->minimized()) {
        const Rect r = window_->geometry();
        ini->setInt(s, "X", r.x);
        ini->setInt(s, "Y", r.y);
        ini->setInt(s, "Width", r.w);
        ini->setInt(s, "Height", r.h);
    }
    // Every position is written when it is put: a program that ends
    // abruptly keeps the positions of the windows it closed.
    ini->save();
}

}  // namespace qm::ui
