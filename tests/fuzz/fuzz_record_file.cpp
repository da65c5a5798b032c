// The record reader under every data file: any bytes read to the end without running past
// them, and text fields that can be written read back whole.

#include "FuzzSupport.h"
#include "soundtable/RecordFile.h"

#include <string>
#include <vector>

using namespace bruitel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzz::AsText(data, size));

    RecordReader reader(content);
    std::vector<std::string> fields;
    std::size_t reads = 0;
    while (!reader.AtEnd()) {
        const std::size_t before = reader.Position();
        reader.SkipEmptyLines();
        if (reader.AtEnd())
            break;
        const std::optional<std::string> field = reader.ReadField();
        FUZZ_CHECK(reader.Position() <= content.size());
        if (!field)
            break;
        FUZZ_CHECK(field->size() <= content.size());
        FUZZ_CHECK(reader.Position() > before); // every field moves the reader on
        fields.push_back(*field);
        FUZZ_CHECK(++reads <= content.size() + 1);
    }

    RecordReader numbers(content);
    while (!numbers.AtEnd() && numbers.ReadNumber()) {
    }

    // The fields that can be written as text come back whole, as one record.
    std::vector<RecordField> record;
    std::vector<std::string> written;
    for (const std::string& f : fields) {
        if (!CanWriteAsRecordText(f) || f.find_first_not_of(" ") != 0)
            continue; // leading blanks are skipped by the reader
        record.push_back(RecordField::Text(f));
        written.push_back(f);
    }
    if (!record.empty()) {
        RecordReader back(FormatRecord(record));
        std::vector<std::string> read;
        FUZZ_CHECK(back.ReadFields(written.size(), read));
        FUZZ_CHECK(read == written);
    }
    return 0;
}
