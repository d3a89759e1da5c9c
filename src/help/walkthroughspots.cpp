/*
 * Keeps the walkthrough's default hot-spot table and merges recorded centres into it. at turns a
 * top-left corner and a diameter into a centre, and hotSpots builds the table once on first use.
 * parseFeatureCentres checks a JSON record against that table, keeping only sound entries for
 * known ovals. placedHotSpots copies the table, replacing the centre of each oval the map names.
 */
#include "help/walkthroughspots.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace quintora::help {

namespace {
HotSpot at(const char *oval, int page, int left, int top, int diameter)
{
    // Halving in floating point keeps odd diameters exact: Oval12 at (164, 16) with diameter 20
    // centres at (174, 26), and Oval35 at (317, 447) with diameter 15 centres at (324.5, 454.5).
    return {QString::fromLatin1(oval), page, diameter, QPointF(left + diameter / 2.0, top + diameter / 2.0)};
}
} // namespace

const std::vector<HotSpot> &hotSpots()
{
    // Built on the first call and kept for the process, so the returned reference stays valid.
    static const std::vector<HotSpot> spots = {
        at("Oval12", 0, 164, 16, 20),  at("Oval13", 0, 229, 16, 20),  at("Oval14", 0, 313, 16, 20),
        at("Oval15", 0, 401, 16, 20),  at("Oval16", 0, 473, 16, 20),  at("Oval17", 0, 679, 16, 20),
        at("Oval18", 0, 76, 16, 20),   at("Oval19", 0, 45, 111, 20),  at("Oval20", 0, 45, 278, 20),
        at("Oval21", 0, 45, 361, 20),  at("Oval22", 0, 260, 88, 20),  at("Oval23", 0, 345, 88, 20),
        at("Oval24", 0, 425, 88, 20),  at("Oval25", 0, 664, 112, 12), at("Oval26", 0, 583, 112, 12),
        at("Oval27", 0, 532, 112, 12), at("Oval28", 0, 484, 112, 12), at("Oval29", 0, 322, 112, 12),
        at("Oval35", 1, 317, 447, 15), at("Oval36", 1, 546, 447, 15), at("Oval37", 1, 638, 447, 15),
        at("Oval38", 1, 214, 360, 15), at("Oval39", 1, 28, 112, 15),  at("Oval40", 1, 693, 447, 15),
        at("Oval41", 1, 32, 191, 15),  at("Oval42", 1, 214, 406, 15),
    };
    return spots;
}

std::map<QString, QPointF> parseFeatureCentres(const QByteArray &json)
{
    std::map<QString, QPointF> centres;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that does not parse as JSON gives a null document, which is no object, so an empty map
    // results.
    if (!document.isObject())
        return centres;
    const QJsonObject record = document.object();
    // The walk follows the table, not the record, so keys naming no known oval are ignored.
    for (const HotSpot &spot : hotSpots()) {
        const QJsonValue entry = record.value(spot.oval);
        if (!entry.isObject())
            continue;
        const QJsonObject place = entry.toObject();
        const QJsonValue x = place.value(QStringLiteral("x")), y = place.value(QStringLiteral("y"));
        // The record counts pages from 1 and the table from 0, so page 1 in JSON matches spot.page
        // 0; toInt(-1) makes a missing or non-integer page match nothing.
        if (place.value(QStringLiteral("page")).toInt(-1) != spot.page + 1 || !x.isDouble() || !y.isDouble())
            continue;
        // A picture is a few hundred points across; anything far outside is no place on it.
        constexpr double kFarthest = 4096;
        // Written as a negated <= so a NaN would be rejected along with values past 4096 in either
        // direction.
        if (!(std::abs(x.toDouble()) <= kFarthest) || !(std::abs(y.toDouble()) <= kFarthest))
            continue;
        centres[spot.oval] = QPointF(x.toDouble(), y.toDouble());
    }
    return centres;
}

std::vector<HotSpot> placedHotSpots(const std::map<QString, QPointF> &centres)
{
    // A copy, so the shared default table is never changed.
    std::vector<HotSpot> spots = hotSpots();
    for (HotSpot &spot : spots)
        if (auto found = centres.find(spot.oval); found != centres.end())
            spot.centre = found->second;
    return spots;
}

} // namespace quintora::help
