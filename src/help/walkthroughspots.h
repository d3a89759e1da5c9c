#pragma once
// The walkthrough's hot-spots as data: which oval, on which page, how large, and where on its
// picture it sits. The pictures are grabs of our own main window, so the picture program records
// where each pictured feature lies (":/images/walkthroughfeatures.json"); the places written here
// serve only when that record lacks an oval.

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <map>
#include <vector>

namespace quintora::help {

struct HotSpot {
    QString oval;     // "Oval12"
    int page = 0;     // 0 or 1 (the window's pages 1 and 2)
    int diameter = 0;
    QPointF centre;   // on the picture, in points from its top-left corner
};

// The 26 hot-spots at their default places.
const std::vector<HotSpot> &hotSpots();

// Reads the feature record: {"Oval12": {"page": 1, "x": 123.5, "y": 45.0}, ...}, pages counted
// from 1. Entries that are not objects, name another page than the oval's, or carry no x and y within
// 4096 points of the corner are left out; text that is no JSON object gives an empty map.
std::map<QString, QPointF> parseFeatureCentres(const QByteArray &json);

// The hot-spots with each centre taken from `centres` where it names the oval.
std::vector<HotSpot> placedHotSpots(const std::map<QString, QPointF> &centres);

} // namespace quintora::help
