#include "kiwiadapter.h"

#include "kiwi.h"
#include "lmpathseg.h"
#include "lmpathsegcurveto.h"
#include "lmpathsegellipse.h"
#include "lmpathseglineto.h"
#include "lmpathseglist.h"
#include "lmpathsegmoveto.h"
#include "lmpoint.h"
#include "savefile.h"
#include "saveparse.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

bool KiwiAdapter::s_isKiwiSave = true;
bool KiwiAdapter::s_isKiwiParse = true;
bool KiwiAdapter::s_isParsing = false;
kiwi::MemoryPool* KiwiAdapter::s_pool = nullptr;

bool KiwiAdapter::saveToFile(ts::KWObject* message, const QString& path)
{
    if (!message)
        return false;
    kiwi::ByteBuffer buffer;
    const bool encoded = message->encode(buffer);
    s_isParsing = false;
    // A message that does not encode would leave a cut page behind.
    if (!encoded)
        return false;
    const QByteArray bytes(reinterpret_cast<const char*>(buffer.data()), int(buffer.size()));
    return saveWholeFile(path, bytes);
}

bool KiwiAdapter::parseFile(ts::KWObject* message, const QString& path)
{
    if (!message || !s_pool)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    // The decoder copies every text into the pool, so the bytes may go
    // when decoding is done.
    kiwi::ByteBuffer buffer(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return message->decode(buffer, *s_pool, nullptr);
}

char* KiwiAdapter::toKiwiString(const QString& text)
{
    return toKiwiString(text.toUtf8());
}

char* KiwiAdapter::toKiwiString(const QByteArray& bytes)
{
    const size_t length = qstrnlen(bytes.constData(), uint(bytes.size()));
    char* copy = new char[size_t(bytes.size()) + 1];
    std::memcpy(copy, bytes.constData(), length);
    copy[length] = 0;
    return copy;
}

kiwi::String KiwiAdapter::toKiwiString(const QString& text, kiwi::MemoryPool& pool)
{
    const QByteArray bytes = text.toUtf8();
    return pool.string(bytes.constData(), uint32_t(qstrnlen(bytes.constData(), uint(bytes.size()))));
}

QString KiwiAdapter::toQString(const kiwi::String& text)
{
    if (text.isNull())
        return QString();
    return QString::fromUtf8(text.c_str());
}

void KiwiAdapter::toKWReal(ts::KWReal* message, const LMReal& real)
{
    if (!message)
        return;
    message->set_v(float(real.m_value));
    if (real.m_base != 0) {
        message->set_bv(uint8_t(real.m_base));
        message->set_r(float(real.m_rate));
    }
}

void KiwiAdapter::toLMReal(ts::KWReal* message, LMReal& real)
{
    if (!message)
        return;
    if (const float* v = message->v())
        real.m_value = *v;
    if (const uint8_t* bv = message->bv())
        real.m_base = qint16(*bv);
    if (const float* r = message->r())
        real.m_rate = *r;
}

namespace {

ts::KWReal* newReal(kiwi::MemoryPool& pool, const LMReal& real)
{
    ts::KWReal* message = pool.allocate<ts::KWReal>();
    KiwiAdapter::toKWReal(message, real);
    return message;
}

} // namespace

void KiwiAdapter::toKWPathSeg(ts::PathSeg* message, LMPathSeg* seg, kiwi::MemoryPool* pool)
{
    if (!message || !seg || !pool)
        return;
    message->set_type(uint32_t(seg->type()));
    message->set_endPtX(newReal(*pool, seg->m_endPt.m_x));
    message->set_endPtY(newReal(*pool, seg->m_endPt.m_y));
    if (seg->type() == LMPathSeg::SegCurveTo) {
        if (LMPathSegCurveTo* curve = seg->toCurveTo()) {
            message->set_firstCtrlPtX(newReal(*pool, curve->m_firstCtrlPt.m_x));
            message->set_firstCtrlPtY(newReal(*pool, curve->m_firstCtrlPt.m_y));
            message->set_secondCtrlPtX(newReal(*pool, curve->m_secondCtrlPt.m_x));
            message->set_secondCtrlPtY(newReal(*pool, curve->m_secondCtrlPt.m_y));
        }
    } else if (seg->type() == LMPathSeg::SegEllipse) {
        if (LMPathSegEllipse* ellipse = seg->toEllipse()) {
            message->set_radiusPtX(newReal(*pool, ellipse->m_radiusX));
            message->set_radiusPtY(newReal(*pool, ellipse->m_radiusY));
        }
    }
}

void KiwiAdapter::toLMPathSeg(ts::PathSeg* message, LMPathSeg* seg)
{
    if (!message || !seg || !message->type())
        return;
    toLMReal(message->endPtX(), seg->m_endPt.m_x);
    toLMReal(message->endPtY(), seg->m_endPt.m_y);
    const uint32_t kind = *message->type();
    if (kind == LMPathSeg::SegCurveTo) {
        if (LMPathSegCurveTo* curve = seg->toCurveTo()) {
            toLMReal(message->firstCtrlPtX(), curve->m_firstCtrlPt.m_x);
            toLMReal(message->firstCtrlPtY(), curve->m_firstCtrlPt.m_y);
            toLMReal(message->secondCtrlPtX(), curve->m_secondCtrlPt.m_x);
            toLMReal(message->secondCtrlPtY(), curve->m_secondCtrlPt.m_y);
        }
    } else if (kind == LMPathSeg::SegEllipse) {
        if (LMPathSegEllipse* ellipse = seg->toEllipse()) {
            toLMReal(message->radiusPtX(), ellipse->m_radiusX);
            toLMReal(message->radiusPtY(), ellipse->m_radiusY);
        }
    }
}

void KiwiAdapter::toKWGeometries(ts::PathSegList* message, LMPathSegList* list, kiwi::MemoryPool* pool)
{
    if (!message || !list || !pool)
        return;
    const bool yes = true;
    if (list->getClosed())
        message->set_isClosed(yes);
    if (list->getNoFill())
        message->set_isNoFill(yes);
    // The outline's own flag decides: an outline that is stroked must read
    // back stroked.
    if (list->getNoLine())
        message->set_isNoLine(yes);
    const int count = list->count();
    if (count <= 0)
        return;
    kiwi::Array<ts::PathSeg>& segs = message->set_pathSegs(*pool, uint32_t(count));
    if (!segs.data())
        return;
    for (int i = 0; i < count; ++i)
        toKWPathSeg(&segs[uint32_t(i)], list->m_pathSegs[i], pool);
}

void KiwiAdapter::toLMGeometries(ts::PathSegList* message, LMPathSegList* list)
{
    if (!message || !list)
        return;
    if (message->isClosed())
        list->m_closed = true;
    if (message->isNoFill())
        list->m_noFill = true;
    if (message->isNoLine())
        list->m_noLine = true;
    kiwi::Array<ts::PathSeg>* segs = message->pathSegs();
    if (!segs)
        return;
    for (ts::PathSeg& segMessage : *segs) {
        if (!segMessage.type())
            continue;
        LMPathSeg* seg = nullptr;
        switch (*segMessage.type()) {
        case LMPathSeg::SegMoveTo:
            seg = new LMPathSegMoveTo(QPointF(), list);
            break;
        case LMPathSeg::SegLineTo:
            seg = new LMPathSegLineTo(QPointF(), list);
            break;
        case LMPathSeg::SegCurveTo:
            seg = new LMPathSegCurveTo(QPointF(), QPointF(), QPointF(), list);
            break;
        case LMPathSeg::SegEllipse:
            seg = new LMPathSegEllipse(QPointF(), 0, 0, list);
            break;
        default:
            continue;
        }
        toLMPathSeg(&segMessage, seg);
        list->addTail(seg);
    }
}

namespace {

void fillColor(ts::Color* message, const QColor& color)
{
    message->set_red(uint8_t(color.red()));
    message->set_green(uint8_t(color.green()));
    message->set_blue(uint8_t(color.blue()));
    message->set_alpha(uint8_t(color.alpha()));
}

// Qt reads "#aarrggbb" with alpha first, as the page formats write it.
QColor colorFromName(const QString& name)
{
    QColor color(name);
    if (!color.isValid())
        return QColor(0, 0, 0, 255);
    return color;
}

} // namespace

ts::Color* KiwiAdapter::toKiwiColor(const QString& name)
{
    if (name.isNull())
        return nullptr;
    return toKiwiColor(colorFromName(name));
}

ts::Color* KiwiAdapter::toKiwiColor(const QColor& color)
{
    auto* message = new ts::Color();
    fillColor(message, color);
    return message;
}

ts::Color* KiwiAdapter::toKiwiColor(const QString& name, kiwi::MemoryPool& pool)
{
    if (name.isNull())
        return nullptr;
    return toKiwiColor(colorFromName(name), pool);
}

ts::Color* KiwiAdapter::toKiwiColor(const QColor& color, kiwi::MemoryPool& pool)
{
    ts::Color* message = pool.allocate<ts::Color>();
    if (message)
        fillColor(message, color);
    return message;
}

QColor KiwiAdapter::toQColor(const ts::Color& color)
{
    const uint8_t* red = color.red();
    const uint8_t* green = color.green();
    const uint8_t* blue = color.blue();
    const uint8_t* alpha = color.alpha();
    return QColor(red ? *red : 0, green ? *green : 0, blue ? *blue : 0, alpha ? *alpha : 255);
}

QString KiwiAdapter::toColorString(const ts::Color& color, bool withAlpha)
{
    return toQColor(color).name(withAlpha ? QColor::HexArgb : QColor::HexRgb);
}
