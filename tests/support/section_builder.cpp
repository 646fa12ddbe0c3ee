#include "tests/support/section_builder.h"

#include "base/byte_writer.h"

namespace foyer::test {
namespace {

constexpr size_t kEngineVariableCount = 55;

template <typename T>
uint32_t WriteList(ByteWriter& out, const std::vector<T>& records) {
    const auto start = static_cast<uint32_t>(out.Size());
    out.U32(records.size());
    for (size_t i = 0; i < records.size(); ++i) out.U32((1 + records.size()) * sizeof(uint32_t) + i * sizeof(T));
    out.Bytes(AsBytes(records));
    return start;
}

}  // namespace

StoredVariable SectionVariable(const EFI_GUID& guid, std::u16string_view name, uint16_t size, uint32_t flags) {
    StoredVariable variable{};
    variable.guid = guid;
    CopyBytes(AsMutableBytes(variable).subspan(offsetof(StoredVariable, name)), AsBytes(name));
    variable.flags = flags;
    variable.size = size;
    return variable;
}

SectionBuilder::SectionBuilder() : pages(1), variables(kEngineVariableCount), pageIds(1) {}

std::vector<uint8_t> SectionBuilder::Build() const {
    SetupDataHeader header{};
    ByteWriter out;
    out.Write(header);
    header.layout = out.Size();
    out.Write(StoredLayout{});

    header.controls = out.Size();
    for (const Page& page : pages) out.Bytes(AsBytes(page.controls));
    std::vector<uint32_t> pageOffsets;
    size_t nextControl = 0;
    for (const Page& page : pages) {
        pageOffsets.push_back(out.Size());
        StoredPage head = page.head;
        head.controlCount = page.controls.size();
        out.Write(head);
        for (size_t i = 0; i < page.controls.size(); ++i) out.U32(nextControl++ * sizeof(StoredControl));
    }
    header.pages = out.Size();
    out.U32(pageOffsets.size()).Bytes(AsBytes(pageOffsets));

    header.variables = WriteList(out, variables);
    header.formSetLengths = out.Size();
    out.Bytes(AsBytes(lengths));
    header.specialControls = WriteList(out, specialControls);
    header.pageIds = WriteList(out, pageIds);

    std::vector<uint8_t> section = out.Take();
    CopyBytes(section, AsBytes(header));
    return section;
}

}  // namespace foyer::test
