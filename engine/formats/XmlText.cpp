#include "engine/formats/XmlText.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <locale>
#include <sstream>

namespace xml {

namespace {

// Conversion as a 32-bit integer cast would give it, without undefined
// behaviour for out-of-range values (they print as INT32_MIN).
int32_t toInt32(double v)
{
    if (!(v >= -2147483648.0 && v < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

} // namespace

std::string numberAttributeForm(double value)
{
    double intPart = 0.0;
    if (std::modf(value, &intPart) == 0.0)
        return std::to_string(toInt32(intPart));
    // Same text as "%f", but independent of the process locale (the
    // application sets one from the environment).
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(6) << value;
    std::string text = stream.str();
    if (text.find_first_of("eE") == std::string::npos) {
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
