#pragma once

// The lists' and the engine's UTF-8 text as Qt's strings.

#include <QString>

#include <string_view>

namespace beltrix::ui {

inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace beltrix::ui
