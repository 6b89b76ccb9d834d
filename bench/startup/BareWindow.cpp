// A bare Qt 6 Widgets window: one line edit and 60 tool buttons in a grid.
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    auto* grid = new QGridLayout(&window);
    grid->addWidget(new QLineEdit(&window), 0, 0, 1, 6);
    for (int i = 0; i < 60; ++i) {
        auto* button = new QToolButton(&window);
        button->setText(QString::number(i));
        grid->addWidget(button, 1 + i / 6, i % 6);
    }
    window.show();
    return application.exec();
}
