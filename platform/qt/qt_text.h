// Texts at the Qt boundary: the programs hold Latin-1 bytes, Qt holds UTF-16. QString's
// const char* constructors read UTF-8, which would garble bytes such as the degree sign 0xB0.
#pragma once
#include <QString>
#include <string>

#include "platform/core/latin1.h"

namespace platform::qt {

inline QString ToQString(const std::string& latin1) {
  return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

// A message or label that may quote a path (see platform::DisplayTextToUtf8).
inline QString DisplayToQString(const std::string& text) {
  const std::string utf8 = platform::DisplayTextToUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Characters outside Latin-1 become '?'.
inline std::string FromQString(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A static text's caption as it is shown: "&&" is one ampersand and a single "&" only marks the
// next character as the mnemonic, which is not drawn.
QString StaticTextForDisplay(const std::string& latin1);

// File names as the file system spells them (its own 8-bit encoding), so that a chosen file can
// be opened again with the C run-time whatever characters it holds.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

}  // namespace platform::qt
