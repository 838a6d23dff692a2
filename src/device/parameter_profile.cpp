#include "parameter_profile.h"

#include <cctype>
#include <map>
#include <optional>

ParameterProfile ProfileOf(const ParameterReadResult& read) {
    return {read.gateCount, read.movingGateCount - 1, read.motionlessGateCount - 1,
            read.offTime,   read.movingSensitivity,   read.motionlessSensitivity};
}

bool ValidateProfile(const ParameterProfile& p, std::string& error) {
    auto wrong = [&](const std::string& what) {
        error = what;
        return false;
    };
    if (p.gates < 1 || p.gates > kProfileMaxGates)
        return wrong("gates must be 1.." + std::to_string(kProfileMaxGates));
    if (p.movingMaxGate < 0 || p.movingMaxGate >= p.gates)
        return wrong("movingMaxGate must be a gate, 0.." + std::to_string(p.gates - 1));
    if (p.motionlessMaxGate < 0 || p.motionlessMaxGate >= p.gates)
        return wrong("motionlessMaxGate must be a gate, 0.." + std::to_string(p.gates - 1));
    if (p.offTime < 0 || p.offTime > kProfileMaxOffTime)
        return wrong("offTime must be 0.." + std::to_string(kProfileMaxOffTime));
    for (const auto* table : {&p.moving, &p.motionless}) {
        const char* name = table == &p.moving ? "moving" : "motionless";
        if (int(table->size()) != p.gates)
            return wrong(std::string(name) + " must have one threshold per gate (" + std::to_string(p.gates) +
                         ")");
        for (size_t g = 0; g < table->size(); ++g)
            if ((*table)[g] > kProfileMaxSensitivity)
                return wrong(std::string(name) + " threshold of gate " + std::to_string(g) +
                             " must be 0..100");
    }
    return true;
}

namespace {

// A strict reader of one JSON object whose values that matter are whole numbers and arrays of
// them. Nesting of ignored values is bounded, so no input can exhaust the stack.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    struct Value {
        std::optional<long long> number;
        std::optional<std::vector<long long>> numbers;
    };

    bool ReadObject(std::map<std::string, Value>& members, std::string& error) {
        if (!Expect('{'))
            return Fail("the file is not a JSON object", error);
        SkipSpace();
        if (Peek() == '}') {
            ++m_at;
            return AtEnd(error);
        }
        for (;;) {
            std::string key;
            if (!ReadString(key))
                return Fail("a key is not a string", error);
            if (!Expect(':'))
                return Fail("no ':' after \"" + key + "\"", error);
            Value value;
            if (!ReadValue(value, 0))
                return Fail("the value of \"" + key + "\" is not valid JSON", error);
            if (!members.emplace(key, std::move(value)).second)
                return Fail("\"" + key + "\" is given twice", error);
            SkipSpace();
            if (Peek() == ',') {
                ++m_at;
                continue;
            }
            if (!Expect('}'))
                return Fail("no ',' or '}' after \"" + key + "\"", error);
            return AtEnd(error);
        }
    }

private:
    static constexpr int kMaxDepth = 32;

    bool Fail(const std::string& what, std::string& error) {
        error = what;
        return false;
    }
    bool AtEnd(std::string& error) {
        SkipSpace();
        return m_at == m_text.size() || Fail("something follows the object", error);
    }
    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    void SkipSpace() {
        while (m_at < m_text.size() &&
               (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }
    bool Expect(char c) {
        SkipSpace();
        if (Peek() != c)
            return false;
        ++m_at;
        return true;
    }
    bool ReadString(std::string& out) {
        if (!Expect('"'))
            return false;
        while (m_at < m_text.size()) {
            char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c == '\\') {
                if (m_at >= m_text.size())
                    return false;
                char e = m_text[m_at++];
                if (e == 'u') {
                    // Kept as written: keys that matter are plain ASCII.
                    if (m_text.size() - m_at < 4)
                        return false;
                    for (int i = 0; i < 4; ++i)
                        if (!std::isxdigit(static_cast<unsigned char>(m_text[m_at + size_t(i)])))
                            return false;
                    out += "\\u";
                    out += m_text.substr(m_at, 4);
                    m_at += 4;
                    continue;
                }
                static const std::string_view kEscapes = "\"\\/bfnrt";
                if (kEscapes.find(e) == std::string_view::npos)
                    return false;
                out += e;
                continue;
            }
            out += c;
        }
        return false;
    }
    // A JSON number; its value when it is a whole number of at most 18 digits.
    bool ReadNumber(std::optional<long long>& whole) {
        const size_t begin = m_at;
        if (Peek() == '-')
            ++m_at;
        size_t digits = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            ++m_at;
            ++digits;
        }
        if (digits == 0)
            return false;
        bool fraction = false;
        if (Peek() == '.') {
            ++m_at;
            fraction = true;
            if (!std::isdigit(static_cast<unsigned char>(Peek())))
                return false;
            while (std::isdigit(static_cast<unsigned char>(Peek())))
                ++m_at;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_at;
            fraction = true;
            if (Peek() == '+' || Peek() == '-')
                ++m_at;
            if (!std::isdigit(static_cast<unsigned char>(Peek())))
                return false;
            while (std::isdigit(static_cast<unsigned char>(Peek())))
                ++m_at;
        }
        if (!fraction && digits <= 18)
            whole = std::stoll(std::string(m_text.substr(begin, m_at - begin)));
        return true;
    }
    bool ReadWord(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }
    bool ReadValue(Value& value, int depth) {
        if (depth > kMaxDepth)
            return false;
        SkipSpace();
        const char c = Peek();
        if (c == '"') {
            std::string ignored;
            return ReadString(ignored);
        }
        if (c == 't')
            return ReadWord("true");
        if (c == 'f')
            return ReadWord("false");
        if (c == 'n')
            return ReadWord("null");
        if (c == '[')
            return ReadArray(value, depth);
        if (c == '{') {
            ++m_at;
            SkipSpace();
            if (Peek() == '}') {
                ++m_at;
                return true;
            }
            for (;;) {
                std::string key;
                Value ignored;
                if (!ReadString(key) || !Expect(':') || !ReadValue(ignored, depth + 1))
                    return false;
                SkipSpace();
                if (Peek() == ',') {
                    ++m_at;
                    continue;
                }
                return Expect('}');
            }
        }
        std::optional<long long> whole;
        if (!ReadNumber(whole))
            return false;
        value.number = whole;
        return true;
    }
    // An array; its numbers when all its elements are whole numbers.
    bool ReadArray(Value& value, int depth) {
        ++m_at; // '['
        std::vector<long long> numbers;
        bool allWhole = true;
        SkipSpace();
        if (Peek() == ']') {
            ++m_at;
            value.numbers = numbers;
            return true;
        }
        for (;;) {
            Value element;
            if (!ReadValue(element, depth + 1))
                return false;
            if (element.number)
                numbers.push_back(*element.number);
            else
                allWhole = false;
            SkipSpace();
            if (Peek() == ',') {
                ++m_at;
                continue;
            }
            if (!Expect(']'))
                return false;
            if (allWhole)
                value.numbers = std::move(numbers);
            return true;
        }
    }

    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace

std::string ProfileToJson(const ParameterProfile& p) {
    std::string text = "{\"gates\": " + std::to_string(p.gates) +
                       ", \"movingMaxGate\": " + std::to_string(p.movingMaxGate) +
                       ", \"motionlessMaxGate\": " + std::to_string(p.motionlessMaxGate) +
                       ", \"offTime\": " + std::to_string(p.offTime) + ", ";
    AppendJsonArray(text, "moving", p.moving);
    text += ", ";
    AppendJsonArray(text, "motionless", p.motionless);
    return text + "}";
}

void AppendJsonArray(std::string& text, const char* key, const std::vector<uint16_t>& values) {
    text += std::string("\"") + key + "\": [";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    text += "]";
}

bool ProfileFromJson(std::string_view text, ParameterProfile& profile, std::string& error) {
    std::map<std::string, JsonReader::Value> members;
    JsonReader reader(text);
    if (!reader.ReadObject(members, error))
        return false;
    ParameterProfile read;
    auto number = [&](const char* key, int& out) {
        auto found = members.find(key);
        if (found == members.end() || !found->second.number) {
            error = std::string("\"") + key + "\" must be a whole number";
            return false;
        }
        const long long value = *found->second.number;
        // Wide enough for every range check to see the value itself.
        out = value < -1 ? -1 : value > 1000000 ? 1000000 : int(value);
        return true;
    };
    auto table = [&](const char* key, std::vector<uint16_t>& out) {
        auto found = members.find(key);
        if (found == members.end() || !found->second.numbers) {
            error = std::string("\"") + key + "\" must be an array of whole numbers";
            return false;
        }
        for (size_t g = 0; g < found->second.numbers->size(); ++g) {
            const long long value = (*found->second.numbers)[g];
            if (value < 0 || value > kProfileMaxSensitivity) {
                error = std::string(key) + " threshold of gate " + std::to_string(g) + " must be 0..100";
                return false;
            }
            out.push_back(uint16_t(value));
        }
        return true;
    };
    if (!number("gates", read.gates) || !number("movingMaxGate", read.movingMaxGate) ||
        !number("motionlessMaxGate", read.motionlessMaxGate) || !number("offTime", read.offTime) ||
        !table("moving", read.moving) || !table("motionless", read.motionless) ||
        !ValidateProfile(read, error))
        return false;
    profile = std::move(read);
    return true;
}
