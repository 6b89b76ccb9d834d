#pragma once

#include <QDialog>

#include <functional>

class QFrame;
class QToolButton;
class ScrollingText;

// The contact dialog: the program's name, version and where updates come
// from, scrolling over a picture. It closes on "Закрыть", on Esc and as soon
// as the user turns to another window.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Asked for when F1 is pressed in the dialog, with its help context.
    std::function<void(int helpContext)> HelpRequested;
    static constexpr int kHelpContext = 19;

    static QStringList Lines();

    QFrame* Panel1 = nullptr;
    ScrollingText* SP1 = nullptr;
    QToolButton* RxSpeedButton1 = nullptr;

    void FormCreate();
    void FormActivate();
    void FormDeactivate();
    void RxSpeedButton1Click();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool backgroundRead_ = false;
};
