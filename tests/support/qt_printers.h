#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable gtest output for Qt values: failures show texts and rectangles, not their bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < list.size(); ++i) {
    *os << (i > 0 ? ", " : "") << '"' << list[i].toStdString() << '"';
  }
  *os << '}';
}

inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.width() << 'x' << r.height() << " at " << r.x() << ',' << r.y();
}
