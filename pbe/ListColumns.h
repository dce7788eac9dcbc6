#pragma once
// The columns of the phonebook list lvPBE, and where an item keeps its name's bytes.

#include <Qt>

enum PbeListColumn { colPbeNumber, colPbeName, colPbePhone, colPbeCount };

// The name's code-page 1251 bytes (a QByteArray) in the "Name" column: the export writes them,
// never the Unicode text shown.
inline constexpr int kPbeNameBytesRole = Qt::UserRole + 1;
