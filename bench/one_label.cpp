// The floor of the start-up benchmark: a Qt program that shows one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Quillmark");
    label.setWindowTitle("One label");
    label.show();
    return app.exec();
}
