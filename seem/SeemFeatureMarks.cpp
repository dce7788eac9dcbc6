// The feature catalogue seen from the seem editor: the bytes of the record shown that the
// catalogue names are marked in the hex editor, with a tooltip naming their features, and each
// bit box's tooltip names the feature of its bit in the cursor's byte.

#include "app/Main.h"
#include "seem/FeatureCatalogue.h"
#include "seem/HexEditor.h"
#include "seem/SeemRecord.h"

#include <QCoreApplication>

#include <array>
#include <map>

namespace {

// "Clock (Display)".
QString FeatureName(const SeemCategory& category, const SeemFeature& feature) {
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(feature.Title),
                                         QString::fromUtf8(category.Name));
}

// Calls visit(category, feature) for each feature of the record.
template <typename Visit> void EachFeature(std::int32_t seem, std::int32_t record, Visit visit) {
    for (const SeemCategory& category : std::as_const(SeemCategories)) {
        for (const SeemFeature& feature : category.Features) {
            if (feature.Seem == seem && feature.Record == record)
                visit(category, feature);
        }
    }
}

} // namespace

void TMainForm::MarkSeemFeatures() {
    std::map<std::int64_t, QStringList> marks;
    EachFeature(SeemNumber(eSeem->text().toStdString()), SeemNumber(eRec->text().toStdString()),
                [&marks](const SeemCategory& category, const SeemFeature& feature) {
                    if (feature.Offset >= 0)
                        marks[feature.Offset].append(
                            QCoreApplication::translate("TMainForm", "Bit %1: %2")
                                .arg(feature.Bit)
                                .arg(FeatureName(category, feature)));
                });
    HexSeem->SetMarks(std::move(marks));
    ShowSeemBitFeatures();
}

void TMainForm::ShowSeemBitFeatures() {
    std::array<QStringList, 8> names;
    if (HexSeem->CursorValue()) {
        const std::int64_t position = HexSeem->CursorPosition();
        EachFeature(SeemNumber(eSeem->text().toStdString()), SeemNumber(eRec->text().toStdString()),
                    [&names, position](const SeemCategory& category, const SeemFeature& feature) {
                        if (feature.Offset == position && feature.Bit >= 0 && feature.Bit < 8)
                            names[size_t(feature.Bit)].append(FeatureName(category, feature));
                    });
    }
    const std::array<QCheckBox*, 8> boxes{cbBit0, cbBit1, cbBit2, cbBit3,
                                          cbBit4, cbBit5, cbBit6, cbBit7};
    for (size_t bit = 0; bit < boxes.size(); ++bit) {
        const QString tip =
            names[bit].isEmpty()
                ? tr("Bit %1: no feature of the catalogue").arg(bit)
                : tr("Bit %1: %2").arg(bit).arg(names[bit].join(QStringLiteral(", ")));
        if (boxes[bit]->toolTip() != tip)
            boxes[bit]->setToolTip(tip);
    }
}
