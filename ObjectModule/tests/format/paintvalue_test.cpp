// The fill value: defaults, copying, comparison, colour stops, hatches,
// gradients, picture slots and the remapping of radial stops.
#include "lmpaint.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {
LMColor themed(QRgb rgb, int themeIndex, int tint = 0)
{
    LMColor color;
    color.setTintColor(QColor(rgb), tint, themeIndex);
    return color;
}

LMPaint::ColorStop stop(float position, const QColor& color)
{
    return qMakePair(position, LMColor(color));
}

QPixmap picture(int w, int h, const QColor& color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}
} // namespace

TEST(PaintValue, NewFillAndCopies)
{
    const LMPaint fresh;
    EXPECT_EQ(fresh.fillType, LMPaint::PT_None);
    EXPECT_EQ(fresh.focusX, 50);
    EXPECT_EQ(fresh.focusY, 50);
    EXPECT_EQ(fresh.opacity, 255);
    EXPECT_EQ(fresh.patternIndex, -1);
    EXPECT_EQ(fresh.pictureIndex, -1);
    EXPECT_EQ(fresh.fitTo, 0);
    EXPECT_EQ(fresh.lastFitTo, 1);
    EXPECT_EQ(fresh.bkgType, BkgTexture);
    EXPECT_TRUE(fresh.stops.isEmpty());

    LMPaint picturePaint;
    picturePaint.setBackground(QString(), BkgPicture, 200, FitToView, 4);
    picturePaint.setSolidColor(LMColor(QColor(Qt::red)));
    picturePaint.pictureIndex = 4;
    picturePaint.holderFlag = true;
    const LMPaint copy(picturePaint);
    EXPECT_EQ(copy.fillType, LMPaint::PT_Solid);
    EXPECT_EQ(copy.bkgType, BkgTexture);
    EXPECT_EQ(copy.pictureIndex, -1); // only a picture fill carries its picture slot
    EXPECT_EQ(copy.fitTo, 0);
    EXPECT_EQ(copy.lastFitTo, 1);
    EXPECT_FALSE(copy.holderFlag);
}

TEST(PaintValue, AssignKeepsWhatTheSourceLacks)
{
    LMPaint target;
    target.texturePixmap = new QPixmap(picture(4, 4, Qt::blue));
    target.bkgType = BkgPicture;
    target.pictureIndex = 9;
    target.fitTo = FitToView;
    const qint64 key = target.texturePixmap->cacheKey();

    LMPaint gradient;
    gradient.setGradient(LMPaint::PT_Linear, { stop(0, Qt::red), stop(1, Qt::blue) }, 45, -1);
    target.assign(gradient);
    EXPECT_EQ(target.fillType, LMPaint::PT_Linear);
    EXPECT_EQ(target.direction, 45);
    ASSERT_TRUE(target.texturePixmap);
    EXPECT_EQ(target.texturePixmap->cacheKey(), key);
    EXPECT_EQ(target.bkgType, BkgPicture);
    EXPECT_EQ(target.pictureIndex, 9);
    EXPECT_EQ(target.fitTo, FitToView);

    // The masks keep what the user set.
    LMPaint user;
    user.setSolidColor(LMColor(QColor(Qt::green)));
    for (unsigned int mask : { 0x1u, 0x4000u }) {
        LMPaint kept = user;
        kept.assignFillFromMask(gradient, mask);
        EXPECT_EQ(kept.fillType, LMPaint::PT_Solid);
        kept.assignLineFillFromMask(gradient, mask);
        EXPECT_EQ(kept.fillType, LMPaint::PT_Linear);
    }
    LMPaint line = user;
    line.assignLineFillFromMask(gradient, 0x2000);
    EXPECT_EQ(line.fillType, LMPaint::PT_Solid);
}

TEST(PaintValue, Equality)
{
    LMPaint a, b;
    a.stops.append(stop(0.5f, Qt::red));
    b.focusX = 3;
    EXPECT_TRUE(a == b); // type none compares nothing else

    LMPaint solid, emptySolid;
    solid.setSolidColor(LMColor(QColor(Qt::red)));
    emptySolid.fillType = LMPaint::PT_Solid;
    EXPECT_TRUE(emptySolid == solid);
    EXPECT_FALSE(solid == emptySolid);

    LMPaint hatchA, hatchB;
    hatchA.setHatch(3, LMColor(QColor(Qt::black)), LMColor(QColor(Qt::white)));
    hatchB = hatchA;
    EXPECT_TRUE(hatchA == hatchB);
    hatchB.patternIndex = 4;
    EXPECT_FALSE(hatchA == hatchB);

    LMPaint linear1, linear2;
    linear1.setGradient(LMPaint::PT_Linear, { stop(0, Qt::red), stop(1, Qt::blue) }, 90, -1);
    linear2 = linear1;
    EXPECT_TRUE(linear1 == linear2);
    linear2.direction = 91;
    EXPECT_FALSE(linear1 == linear2);

    // Pictures compare by the identity of their data: a copy is equal, a
    // second load of the same file is not, though both are the same in theme.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(picture(8, 8, Qt::red).save(file));
    LMPaint first, second;
    first.setBackground(file, BkgTexture, 255, FitToNone, -1);
    second.setBackground(file, BkgTexture, 255, FitToNone, -1);
    ASSERT_TRUE(first.activePicture());
    EXPECT_TRUE(first == LMPaint(first));
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first.isSameInTheme(second));
}

TEST(PaintValue, SameInThemeComparesThemeReferences)
{
    LMPaint a, b;
    a.setGradient(LMPaint::PT_Radial,
        { qMakePair(0.0f, themed(0xff0000, 5)), qMakePair(1.0f, themed(0x00ff00, 6)) }, 0, 2);
    b.setGradient(LMPaint::PT_Radial,
        { qMakePair(0.0f, themed(0x0000ff, 5)), qMakePair(1.0f, themed(0x123456, 6)) }, 0, 2);
    EXPECT_TRUE(a.isSameInTheme(b));
    EXPECT_FALSE(a == b);
    b.stops[1].second = themed(0x123456, 7);
    EXPECT_FALSE(a.isSameInTheme(b));
    b.stops[1].second = themed(0x123456, 6);
    b.stops[0].first = 0.00001f; // 0 matches only 0
    EXPECT_FALSE(a.isSameInTheme(b));
}

TEST(PaintValue, ColorStops)
{
    LMPaint paint;
    paint.setColors({ stop(0, Qt::red), stop(1, Qt::blue) });
    EXPECT_FALSE(paint.removeColorAt(0)); // two stops always remain
    paint.insertColorAt(-1, LMColor(QColor(Qt::green)), 0.2);
    EXPECT_EQ(paint.stops.first().first, 0.2f);
    paint.insertColorAt(paint.stops.size(), LMColor(QColor(Qt::black)), 1.0);
    EXPECT_EQ(paint.stops.size(), 4);
    EXPECT_EQ(paint.stops.last().second.color(), QColor(Qt::black));
    EXPECT_FALSE(paint.removeColorAt(4));
    EXPECT_TRUE(paint.removeColorAt(3));
    EXPECT_EQ(paint.stops.size(), 3);
    EXPECT_EQ(paint.refColor(7), QColor(Qt::white));

    LMPaint empty;
    empty.insertColorAt(0, LMColor(QColor(Qt::red)), 0.5);
    EXPECT_EQ(empty.stops.size(), 1);
}

TEST(PaintValue, SingleColourAndGrey)
{
    LMPaint hatch;
    hatch.setHatch(11, LMColor(QColor(Qt::red)), LMColor(QColor(Qt::red)));
    EXPECT_FALSE(hatch.isSingleColor());
    LMPaint gradient;
    gradient.setGradient(LMPaint::PT_Linear, { stop(0, Qt::red), stop(1, Qt::red) }, 0, -1);
    EXPECT_TRUE(gradient.isSingleColor());
    gradient.fillType = LMPaint::PT_Reserved;
    EXPECT_TRUE(gradient.isSingleColor());

    // One reference colour for every stop in use; each keeps its own tint.
    LMPaint tinted;
    tinted.setGradient(LMPaint::PT_Linear,
        { qMakePair(0.0f, themed(0xff0000, 0, 50)), qMakePair(1.0f, themed(0x00ff00, 0)) }, 0, -1);
    tinted.setSingleRefColor(LMColor(QColor(0, 0, 200)));
    EXPECT_EQ(tinted.refColor(0), QColor(0, 0, 200));
    EXPECT_EQ(tinted.refColor(1), QColor(0, 0, 200));
    EXPECT_EQ(tinted.stops[0].second.tint(), 50);
    EXPECT_NE(tinted.stops[0].second.color(), QColor(0, 0, 200));

    LMPaint grey;
    grey.setSolidColor(LMColor(QColor(100, 200, 50, 128)));
    grey.toGray();
    const int y = int(0.3 * 100 + 0.59 * 200 + 0.11 * 50);
    EXPECT_EQ(grey.stops[0].second.color(), QColor(y, y, y, 128));
    EXPECT_EQ(grey.stops[0].second.refColor(), QColor(100, 200, 50));
}

TEST(PaintValue, HatchAndGradientQueries)
{
    LMPaint solid;
    solid.setSolidColor(LMColor(QColor(Qt::red)));
    int style = 0;
    LMColor fg(QColor(Qt::cyan)), bg(QColor(Qt::cyan));
    solid.getHatch(style, fg, bg);
    ASSERT_EQ(solid.stops.size(), 3);
    EXPECT_EQ(solid.stops[1].second.color(), QColor(Qt::white));
    EXPECT_EQ(solid.stops[2].second.color(), QColor(Qt::black));
    EXPECT_EQ(fg.color(), QColor(Qt::cyan));

    LMPaint hatch;
    EXPECT_EQ(hatch.setHatch(12, LMColor(QColor(Qt::red)), LMColor(QColor(Qt::blue))), 12);
    hatch.getHatch(style, fg, bg);
    EXPECT_EQ(style, 12);
    EXPECT_EQ(fg.color(), QColor(Qt::red));
    EXPECT_EQ(bg.color(), QColor(Qt::blue));

    EXPECT_EQ(LMPaint::convertHatchStyle(0), 9);
    EXPECT_EQ(LMPaint::convertHatchStyle(52), 14);
    EXPECT_EQ(LMPaint::convertHatchStyle(53), 1);
    EXPECT_EQ(LMPaint::convertHatchStyle(-1), 1);

    LMPaint radial;
    LMColor colours[2] = { LMColor(QColor(Qt::red)), LMColor(QColor(Qt::blue)) };
    float positions[2] = { 0.25f, 0.75f };
    radial.setGradient(LMPaint::PT_Rectangle, colours, positions, 2, 0, 4);
    EXPECT_EQ(radial.focusX, 0);
    EXPECT_EQ(radial.focusY, 0);
    QVector<LMPaint::ColorStop> out { stop(0.5f, Qt::green) };
    short dir = 7, index = 0;
    EXPECT_EQ(radial.getGradient(out, dir, index), 4);
    EXPECT_EQ(out.size(), 3); // appended, not replaced
    EXPECT_EQ(out[1].first, 0.25f);
    EXPECT_EQ(dir, 0);

    radial.setRadialIndex(5);
    radial.setRadialIndex(-1);
    EXPECT_EQ(radial.radialIndex(), 4);
    radial.focusX = 30;
    radial.focusY = 70;
    EXPECT_EQ(radial.radialIndex(), 5);
    radial.setGradient(LMPaint::PT_Radial, {}, 0, 9);
    EXPECT_EQ(radial.focusX, 50); // an index outside the presets keeps the centre
}

TEST(PaintValue, PictureSlots)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(picture(6, 3, Qt::red).save(file));

    LMPaint paint;
    paint.setBackground(file, BkgTexture, 300, FitToView, 7);
    EXPECT_EQ(paint.fillType, LMPaint::PT_Texture);
    EXPECT_EQ(paint.opacity, 255);
    EXPECT_EQ(paint.patternIndex, 7);
    EXPECT_EQ(paint.fitTo, FitToView);
    ASSERT_TRUE(paint.activePicture());
    EXPECT_EQ(paint.activePicture()->size(), QSize(6, 3));

    LMPaint other;
    other.setBackground(file, EBkgType(2), 100, FitToNone, 3);
    EXPECT_EQ(other.bkgType, 2);
    EXPECT_FALSE(other.texturePixmap);
    EXPECT_FALSE(other.picturePixmap);
    EXPECT_EQ(other.patternIndex, -1);
    EXPECT_EQ(other.pictureIndex, -1);
    EXPECT_EQ(other.opacity, 100);

    LMPaint missing;
    missing.setBackground(folder.filePath(QStringLiteral("none.png")), BkgPicture, 255, FitToNone, 1);
    EXPECT_EQ(missing.fillType, LMPaint::PT_Texture);
    EXPECT_FALSE(missing.activePicture());

    LMPaint fitting;
    fitting.setBkgType(BkgPicture);
    EXPECT_EQ(fitting.fitTo, 1); // the remembered fit
    fitting.setBkgType(BkgTexture);
    EXPECT_EQ(fitting.fitTo, 0);
    fitting.setPicFitToType(EFitToType(3));
    fitting.setPicFitToType(FitToView);
    EXPECT_EQ(fitting.lastFitTo, 3);
    EXPECT_EQ(fitting.fitTo, 1);
}

TEST(PaintValue, RadialStopsRemappedForABox)
{
    LMPaint linear;
    linear.setGradient(LMPaint::PT_Linear, { stop(0.5f, Qt::red) }, 0, -1);
    const auto before = linear.stops;
    linear.updateRadOffsets(100, 100);
    EXPECT_EQ(linear.stops, before);

    const double k = 100 / (std::sqrt(20000.0) + 0.5);
    LMPaint one;
    one.setGradient(LMPaint::PT_Radial, { stop(0.5f, Qt::red) }, 0, 2);
    one.updateRadOffsets(100, 100);
    ASSERT_EQ(one.stops.size(), 2);
    EXPECT_NEAR(one.stops[0].first, 1 - 0.5 * k, 1e-6);
    EXPECT_EQ(one.stops[1].first, 0.0f);
    EXPECT_EQ(one.stops[0].second.color(), QColor(Qt::red));
    EXPECT_EQ(one.stops[1].second.color(), QColor(Qt::red));

    // Three stops c0, c1, c2 at p0, p1, p2 become (q2, c2), (q1, c2), (q0, c1), (0, c0).
    LMPaint three;
    three.setGradient(
        LMPaint::PT_Radial, { stop(0.2f, Qt::red), stop(0.6f, Qt::green), stop(1.0f, Qt::blue) }, 0, 2);
    three.updateRadOffsets(200, 100);
    const double k2 = 200 / (std::sqrt(50000.0) + 0.5);
    auto q = [k2](double p) { return p * k2 - k2 + 1; };
    ASSERT_EQ(three.stops.size(), 4);
    EXPECT_NEAR(three.stops[0].first, q(1.0), 1e-6);
    EXPECT_NEAR(three.stops[1].first, q(0.6), 1e-6);
    EXPECT_NEAR(three.stops[2].first, q(0.2), 1e-6);
    EXPECT_EQ(three.stops[3].first, 0.0f);
    EXPECT_EQ(three.stops[0].second.color(), QColor(Qt::blue));
    EXPECT_EQ(three.stops[1].second.color(), QColor(Qt::blue));
    EXPECT_EQ(three.stops[2].second.color(), QColor(Qt::green));
    EXPECT_EQ(three.stops[3].second.color(), QColor(Qt::red));
}
