#pragma once
// The frame's services under the Qt backend: tiling, cascading and arranging
// the child windows of the frame, and telling the window runtime when the
// user makes the frame the active window (the splash window closes then, and
// the frame takes the company's wallpaper anew).
#include <memory>

class QObject;

namespace qm::ui {
class QtBackend;
}

namespace qm::frame {

// Installs both for the life of the object; the backend must outlive it.
class QtFrameServices {
public:
    explicit QtFrameServices(ui::QtBackend& backend);
    ~QtFrameServices();
    QtFrameServices(const QtFrameServices&) = delete;
    QtFrameServices& operator=(const QtFrameServices&) = delete;

private:
    std::unique_ptr<QObject> filter_;
};

}  // namespace qm::frame
