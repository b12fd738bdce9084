#pragma once
// The print preview's page pictures in the real program: the preview
// (qm/dialogs/preview.h) asks for a part of a page at a scale, and this
// renderer draws it with the page painter into a PNG file in a folder of its
// own, which the preview's image control then shows. The image control's
// size on the screen is read from its widget in the Qt backend.
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "qm/dialogs/preview.h"
#include "qm/report/qtrender.h"
#include "qm/report/run.h"

namespace qm::ui {
class QtBackend;
}

namespace qm::report {

class QtPageRenderer : public dialogs::PageRenderer {
public:
    explicit QtPageRenderer(ui::QtBackend& backend);
    ~QtPageRenderer() override;

    dialogs::ViewArea measure(const ui::Window& window, const ui::Control& area) override;
    // Each picture gets a new file; the one before is removed.
    std::string render(const Document& doc, const dialogs::PageView& view) override;

private:
    ui::QtBackend& backend_;
    QTemporaryDir dir_;
    PagePainter painter_;
    int serial_ = 0;
    std::string last_;
};

// The report runs' print preview on the Qt backend. Every preview draws its
// pages with a renderer of its own: a renderer keeps one picture file at a
// time, and previews of two threads may be open at once.
class QtPreviewer : public Previewer {
public:
    explicit QtPreviewer(ui::QtBackend& backend) : backend_(backend) {}
    void show(PreviewActions& actions) override;

private:
    ui::QtBackend& backend_;
};

}  // namespace qm::report
