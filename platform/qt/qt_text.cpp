/*
 * Turns captions and file names from the programs' bytes into QString and file names back, each
 * with the conversion its text needs.
 */
#include "platform/qt/qt_text.h"

#include <QFile>

namespace platform::qt {

QString StaticTextForDisplay(const std::string& latin1) {
  std::string shown;
  shown.reserve(latin1.size());
  for (size_t i = 0; i < latin1.size(); ++i) {
    if (latin1[i] == '&') {
      // The pair is consumed whole: "A&&B" shows as "A&B", "&Open" as "Open".
      if (i + 1 < latin1.size() && latin1[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;  // a single '&' marks a mnemonic
    }
    shown += latin1[i];
  }
  return ToQString(shown);
}

QString PathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQString(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace platform::qt
