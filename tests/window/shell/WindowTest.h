#pragma once

#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/shell/QtTestApp.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A shown, active main window on the scripted platform. The single-instance
// check is off, so every test builds its own window.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        form = std::make_unique<TForm1>(platform, Options());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override { form.reset(); }

    virtual TForm1::Options Options() const
    {
        TForm1::Options options;
        options.singleInstance = false;
        return options;
    }

    // Moves the mouse over a control through the window, as the window
    // system reports it, so the controls see it enter and leave.
    void Hover(QWidget* control, QPoint point = QPoint(-1, -1))
    {
        if (point == QPoint(-1, -1))
            point = control->rect().center();
        // The first move into a window only enters the window itself.
        if (!entered) {
            QTest::mouseMove(form->windowHandle(), QPoint(3, 44));
            entered = true;
        }
        QTest::mouseMove(form->windowHandle(), control->mapTo(form.get(), point));
    }

    // A double click as the window system reports it: two presses in quick
    // succession at one point of the window.
    void DoubleClick(QWidget* control, QPoint point)
    {
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, control->mapTo(form.get(), point));
    }

    bool entered = false;
    FakePlatform platform;
    std::unique_ptr<TForm1> form;
};
