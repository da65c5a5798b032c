// The object table (Bruitel.too), read both ways (the object list and the types of the object
// picker): any content reads, and every bound holds.

#include "FuzzSupport.h"
#include "soundtable/DataFiles.h"

using namespace bruitel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzz::AsText(data, size));

    const std::vector<ObjectEntry> objects = LoadObjectTable(content);
    FUZZ_CHECK(objects.size() <= MaxObjects);
    for (const ObjectEntry& o : objects) {
        FUZZ_CHECK(o.Count >= 0 && o.Count <= static_cast<int>(MaxIdsPerObject));
        FUZZ_CHECK(o.Name.find('(') == std::string::npos);
        FUZZ_CHECK(o.Name.find("LOOP") == std::string::npos);
        for (int k = o.Count; k < static_cast<int>(MaxIdsPerObject); ++k)
            FUZZ_CHECK(o.SoundIds[static_cast<std::size_t>(k)] == 0);
    }

    const std::vector<ObjectType> types = ParseObjectsByType(content);
    FUZZ_CHECK(types.size() <= MaxObjectTypes);
    for (const ObjectType& type : types) {
        FUZZ_CHECK(type.Objects.size() <= MaxObjectsPerType);
        FUZZ_CHECK(type.ListedNames().size() <= type.Objects.size());
        (void)type.IsLara();
        for (const TypedObject& o : type.Objects)
            FUZZ_CHECK(o.SoundIds.size() <= MaxIdsPerObject);
    }
    return 0;
}
