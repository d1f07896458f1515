#pragma once
#include <QString>
#include <stdexcept>

namespace mapgen {

// The one error type of the generator: a message meant for the person who runs it.
class MapgenError : public std::runtime_error {
public:
    explicit MapgenError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace mapgen
