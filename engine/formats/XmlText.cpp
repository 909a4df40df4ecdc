#include "engine/formats/XmlText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <locale>
#include <sstream>

namespace xml {

std::string numberAttributeForm(double value)
{
    return formatNumber(value, 0);
}

std::string formatNumber(double value, uint32_t decimals)
{
    double intPart = 0.0;
    const bool whole = std::isfinite(value) && std::modf(value, &intPart) == 0.0;
    if (whole && intPart >= -2147483648.0 && intPart < 2147483648.0)
        return std::to_string(static_cast<int32_t>(intPart));
    // Same text as "%.*f" (every digit of a whole value too large for 32
    // bits), but independent of the process locale (the application sets
    // one from the environment).
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    const int precision = decimals == 0 ? 6 : int(std::min<uint32_t>(decimals, 64));
    stream << std::fixed << std::setprecision(whole ? 0 : precision) << value;
    std::string text = stream.str();
    if (text.find('.') != std::string::npos) {
        while (text.size() > 1 && text.back() == '0')
            text.pop_back();
    }
    return text;
}

std::string writeAttribute(const std::string& name, double value, const char* suffix)
{
    std::string out;
    out.reserve(name.size() + 16);
    out += ' ';
    out += name;
    out += "=\"";
    out += numberAttributeForm(value);
    if (suffix)
        out += suffix;
    out += '"';
    return out;
}

} // namespace xml
