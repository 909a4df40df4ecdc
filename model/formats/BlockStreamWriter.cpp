#include "model/formats/BlockStreamWriter.h"

#include <cmath>
#include <cstring>

void BlockStreamWriter::appendInt(QByteArray& out, qint32 v)
{
    const qint64 m = v < 0 ? -qint64(v) : qint64(v);
    if (m <= 120) {
        out.append(char(v + 120));
    } else if (m <= 1911) {
        const int d = int(m - 120);
        out.append(char((d >> 8) + (v > 0 ? 248 : 241)));
        out.append(char(d & 0xFF));
    } else {
        out.append(char(0xFF));
        appendBigEndian32(out, quint32(v));
    }
}

void BlockStreamWriter::appendBigEndian32(QByteArray& out, quint32 v)
{
    out.append(char(v >> 24));
    out.append(char(v >> 16));
    out.append(char(v >> 8));
    out.append(char(v));
}

void BlockStreamWriter::appendReal(QByteArray& out, float x) const
{
    const uchar sign = x < 0.0f ? 0x80 : 0;  // negative zero counts as not negative
    // Scaled magnitudes must stay below 2^31 - 0.5 to be stored as decimals.
    constexpr double Limit = 2147483647.5;
    if (std::isfinite(x)) {
        float a = std::fabs(x);
        int i = 0;
        bool fits = double(a) < Limit;
        while (fits) {
            const float nearest = float(qint64(double(a) + 0.5));
            const float distance = std::fabs(a - nearest);
            if (!(distance > m_tolerance) || i >= m_maxDecimals)
                break;
            ++i;
            a = a * 10.0f;
            fits = double(a) < Limit;
        }
        if (fits) {
            const qint64 n = qint64(double(a) + 0.5);
            if (i == 0 && n < 64) {
                out.append(char(sign + n));
                return;
            }
            if (i <= 3 && n < 1024) {
                out.append(char(sign + 0x40 + 4 * i + (n >> 8)));
                out.append(char(n & 0xFF));
                return;
            }
            if (n < 32768) {
                out.append(char(sign + 0x60 + i));
                out.append(char(n >> 8));
                out.append(char(n & 0xFF));
                return;
            }
        }
    }
    quint32 bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    out.append(char(sign + 0x70));
    out.append(char(bits));
    out.append(char(bits >> 8));
    out.append(char(bits >> 16));
    out.append(char(bits >> 24));
}
