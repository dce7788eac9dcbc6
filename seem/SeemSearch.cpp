// The seem editor's search and go to: hexadecimal bytes ("0D 0A", "0d0a") or text in double
// quotes searched forwards and backwards from the cursor, going round the end with a note; the
// cursor put on an offset typed in hexadecimal, refused past the end.

#include "app/Main.h"
#include "seem/HexEditor.h"
#include "support/Texts.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

// The bytes of a search as typed: text in double quotes (the closing one may be left out), else
// hexadecimal bytes. None when it is neither.
std::optional<std::vector<std::uint8_t>> SearchBytes(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        QString inner = text.mid(1);
        if (inner.endsWith(QLatin1Char('"')))
            inner.chop(1);
        const QByteArray bytes = inner.toUtf8();
        if (bytes.isEmpty())
            return std::nullopt;
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    return ParseHexBytes(text.toStdString());
}

// An offset as typed: hexadecimal digits, blanks around them and a 0x before them allowed.
std::optional<std::int64_t> HexOffset(const QString& typed) {
    QString text = typed.trimmed();
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 16);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

QString Hex8(std::int64_t offset) {
    return QString::number(offset, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

} // namespace

void TMainForm::aSeemFindExecute() {
    const std::optional<QString> typed = ui.InputQuery(
        tr("Find"), tr("Hexadecimal bytes (0D 0A), or text in double quotes (\"OK\"):"),
        SeemSearchText);
    if (!typed)
        return;
    const std::optional<std::vector<std::uint8_t>> bytes = SearchBytes(*typed);
    if (!bytes) {
        ui.MessageBox(tr("Find"),
                      tr("\"%1\" is neither hexadecimal bytes (0D 0A or 0d0a) nor "
                         "text in double quotes.")
                          .arg(*typed),
                      MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    SeemSearchText = typed->trimmed();
    SeemSearchBytes = *bytes;
    FindSeemBytes(true, true);
}

void TMainForm::aSeemFindNextExecute() {
    if (SeemSearchBytes.empty())
        aSeemFindExecute();
    else
        FindSeemBytes(true, false);
}

void TMainForm::aSeemFindPreviousExecute() {
    if (SeemSearchBytes.empty())
        aSeemFindExecute();
    else
        FindSeemBytes(false, false);
}

void TMainForm::FindSeemBytes(bool forward, bool fromCursor) {
    if (!HexSeem->Find(SeemSearchBytes, forward, fromCursor))
        WriteLog(clLogBlack, Translated("Log", "Find: %s is not in the editor's bytes"),
                 SeemSearchText.toUtf8().constData());
    HexSeem->setFocus();
}

void TMainForm::aSeemGoToExecute() {
    const std::optional<QString> typed = ui.InputQuery(
        tr("Go to offset"), tr("Offset (hexadecimal):"), Hex8(HexSeem->CursorPosition()));
    if (!typed)
        return;
    const std::optional<std::int64_t> offset = HexOffset(*typed);
    const std::int64_t size = HexSeem->DataSize();
    QString refusal;
    if (!offset)
        refusal = tr("\"%1\" is no hexadecimal offset.").arg(*typed);
    else if (size == 0)
        refusal = tr("The editor holds no bytes.");
    else if (*offset >= size)
        refusal = tr("Offset %1 lies past the end: the editor holds %2 bytes, "
                     "offsets 00000000 to %3.")
                      .arg(Hex8(*offset))
                      .arg(size)
                      .arg(Hex8(size - 1));
    if (!refusal.isEmpty()) {
        ui.MessageBox(tr("Go to offset"), refusal, MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    HexSeem->GoTo(*offset);
    HexSeem->setFocus();
}
