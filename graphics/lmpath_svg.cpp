// Reading SVG path data into an element list. Only absolute M, L, C and Z
// are understood; every other token is passed over. Every read is bounded
// by the tokens and comma parts actually present: a command that runs out
// of numbers adds nothing.

#include "lmpath.h"

#include <QStringList>

#include <cmath>

namespace {

// Text that is not a finite number reads as 0.
double number(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

bool isCommand(const QString& token, QChar letter)
{
    return !token.isEmpty() && token.at(0) == letter;
}

// "x,y", with the command letter (when given) removed from the token.
bool commaPair(QString token, QChar letter, QPointF& out)
{
    if (!letter.isNull())
        token.remove(letter);
    const QStringList parts = token.split(QLatin1Char(','));
    if (parts.size() < 2)
        return false;
    out = QPointF(number(parts[0]), number(parts[1]));
    return true;
}

} // namespace

void LMPath::lmpathFromSvgPath(QString data)
{
    const QStringList tokens = data.split(QLatin1Char(' '));
    const int n = tokens.size();
    const QChar M('M'), L('L'), C('C'), Z('Z');
    for (int i = 0; i < n;) {
        const QString& token = tokens[i];
        QPointF p;
        if (isCommand(token, M)) {
            if (commaPair(token, M, p))
                m_elements.append({ p.x(), p.y(), 0, 0, MoveToElement });
            ++i;
        } else if (isCommand(token, L)) {
            if (commaPair(token, L, p))
                lineTo(p);
            ++i;
        } else if (isCommand(token, C)) {
            QPointF c1, c2, end;
            if (i + 2 < n && commaPair(token, C, c1) && commaPair(tokens[i + 1], QChar(), c2)
                && commaPair(tokens[i + 2], QChar(), end))
                cubicTo(c1, c2, end);
            i += 3;
        } else if (isCommand(token, Z)) {
            closeSubpath();
            ++i;
        } else {
            ++i;
        }
    }
}

void LMPath::lmpathFromSvgPath2(QString data)
{
    const QStringList tokens = data.split(QLatin1Char(' '));
    const int n = tokens.size();
    const QChar M('M'), L('L'), C('C'), Z('Z');
    // The i-th number after a command token, with the command letter
    // removed from the first one.
    auto value = [&tokens](int at, QChar letter) {
        QString text = tokens[at];
        text.remove(letter);
        return number(text);
    };
    for (int i = 0; i < n;) {
        const QString& token = tokens[i];
        if (isCommand(token, M) || isCommand(token, L)) {
            const QChar letter = token.at(0);
            if (i + 2 >= n)
                break;
            const QPointF p(value(i + 1, letter), number(tokens[i + 2]));
            if (letter == M)
                m_elements.append({ p.x(), p.y(), 0, 0, MoveToElement });
            else
                lineTo(p);
            i += 3;
        } else if (isCommand(token, C)) {
            if (i + 6 >= n)
                break;
            const QPointF c1(value(i + 1, C), number(tokens[i + 2]));
            const QPointF c2(number(tokens[i + 3]), number(tokens[i + 4]));
            const QPointF end(number(tokens[i + 5]), number(tokens[i + 6]));
            cubicTo(c1, c2, end);
            i += 7;
        } else if (isCommand(token, Z)) {
            closeSubpath();
            ++i;
        } else {
            ++i;
        }
    }
}
