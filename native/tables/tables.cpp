// Writes what the bridge serves, from its own tables, for the check of a caller's binding: each
// native it exports (from the javac -h header it is built against) and each value class it reads
// or writes, with every field's name, JNI signature and presence rule. Run at build time; never
// shipped as a program.
//   vxtables <com_tesk_vx_VarnixJNI.h> <output file>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "frame/record.h"
#include "testkit_records.inc"

using namespace vx;

namespace {

const char* presenceName(Presence p)
{
    switch (p) {
    case Presence::Required: return "required";
    case Presence::Optional: return "optional";
    case Presence::Fallback: return "fallback";
    case Presence::GroupHead: return "group-head";
    case Presence::GroupMember: return "group-member";
    }
    return "required";
}

std::string dotted(const char* slashName)
{
    std::string name(slashName);
    for (char& c : name)
        if (c == '/') c = '.';
    return name;
}

// "native <export> <method> <signature>" for each declaration of the header.
bool writeNatives(const char* headerPath, std::ostream& out)
{
    std::ifstream header(headerPath);
    if (!header) return false;
    std::string line, method, signature;
    const std::string methodTag = " * Method:", signatureTag = " * Signature:", exportTag = "JNIEXPORT ";
    auto valueAfter = [](const std::string& s, size_t at) {
        size_t b = s.find_first_not_of(' ', at);
        return b == std::string::npos ? std::string() : s.substr(b);
    };
    while (std::getline(header, line)) {
        if (line.rfind(methodTag, 0) == 0) method = valueAfter(line, methodTag.size());
        else if (line.rfind(signatureTag, 0) == 0) signature = valueAfter(line, signatureTag.size());
        else if (line.rfind(exportTag, 0) == 0) {
            const size_t at = line.find("JNICALL ");
            if (at == std::string::npos) return false;
            std::string name = valueAfter(line, at + 8);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
            out << "native " << name << ' ' << method << ' ' << signature << '\n';
        }
    }
    return true;
}

// "class <name> <record>" and a "field <name> <signature> <presence> [<other name>]" per row.
void writeRecord(const char* record, const RecordType& type, std::ostream& out)
{
    out << "class " << dotted(type.cls.name) << ' ' << record << '\n';
    for (size_t i = 0; i < type.count; ++i) {
        const FieldRow& row = type.rows[i];
        out << "field " << row.name << ' ' << row.sig << ' ' << presenceName(row.presence);
        if (row.presence == Presence::Fallback && row.altName) out << ' ' << row.altName;
        out << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: vxtables <JNI header> <output file>\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    if (!out || !writeNatives(argv[1], out)) {
        std::cerr << "vxtables: cannot read " << argv[1] << " or write " << argv[2] << '\n';
        return 1;
    }
#define VX_TABLE(Rec, className) writeRecord(#Rec, g##Rec, out);
    VX_TESTKIT_RECORDS(VX_TABLE)
#undef VX_TABLE
    return out.good() ? 0 : 1;
}
