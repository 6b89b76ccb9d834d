#pragma once

#include <exception>
#include <string>

// Base of every error the program reports to the user. The message is 8-bit
// Windows-1251 text, like every text of the core.
class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : message_(std::move(message)) { }
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The text the application's error report shows for a message: a full stop is
// appended when the last character's code is above that of ".".
std::string ErrorReportText(const std::string& message);

// Text that names a file and could not be read or written.
class EFileError : public Exception {
public:
    using Exception::Exception;
};
