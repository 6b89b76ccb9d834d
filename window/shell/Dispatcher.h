#pragma once

#include <QString>

#include <exception>
#include <functional>

class Platform;
class QWidget;

// The text of the application's error report for an exception that escaped
// a command: the message (Windows-1251 for the program's own errors) with the
// full-stop rule applied.
QString ErrorReportFor(const std::exception& error);

// Runs one command. Whatever escapes it is shown as the application's error
// report and the program goes on; no exception crosses the event loop.
void RunCommand(Platform& platform, QWidget* owner, const std::function<void()>& command);
