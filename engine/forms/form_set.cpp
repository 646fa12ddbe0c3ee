#include "engine/forms/form_set.h"

#include <map>

#include "engine/forms/var_store_op.h"
#include "engine/hii/protocols.h"
#include "engine/questions/accessors.h"
#include "uefi/hii_packages.h"

namespace foyer {
namespace {

// The GUID op by which a form set gives its class or subclass.
struct [[gnu::packed]] ClassExtension {
    static constexpr uint8_t kClass = 3;
    static constexpr uint8_t kSubClass = 4;

    EFI_IFR_GUID op;
    uint8_t kind;
    uint16_t value;
};

// Any GUID op of the form set may give them, whatever its own GUID; the first subclass ends the search.
void ReadFormSetClass(FormSet& formSet) {
    PageIdRecord& id = formSet.id;
    id.formSetClass = id.formSetSubClass = 0;
    for (const IfrOp op : formSet.stream->Root().Scope()) {
        if (!op.Is(EFI_IFR_GUID_OP) || op.Length() < sizeof(ClassExtension)) continue;
        const auto extension = op.As<ClassExtension>();
        if (extension.kind == ClassExtension::kClass) id.formSetClass = extension.value;
        if (extension.kind == ClassExtension::kSubClass) {
            id.formSetSubClass = extension.value;
            return;
        }
    }
}

// Finds the forms and the varstores. A form inside a form, or a form set inside the form set, is left out with all
// that it holds: the rest of the set still stands.
void ReadOutline(FormSet& formSet) {
    formSet.id.guid = formSet.Header().Guid;
    IfrOp dropped;
    for (const IfrOp op : formSet.stream->Root().Scope()) {
        if (dropped.Encloses(op)) continue;
        const bool inForm = !formSet.forms.empty() && formSet.forms.back().Encloses(op);
        if (op.Is(EFI_IFR_FORM_SET_OP) || (IsForm(op) && inForm)) {
            formSet.dropped.push_back(dropped = op);
            continue;
        }
        if (IsForm(op)) formSet.forms.push_back(op);
        if (IsVarStore(op)) formSet.varStores.push_back(op);
    }
    ReadFormSetClass(formSet);
}

// A question that lies outside its varstore would have us write beyond its driver's buffer: it alone is left out.
void DropQuestionsOutsideTheirStores(FormSet& formSet) {
    std::map<uint32_t, size_t> sizes;
    for (const IfrOp op : formSet.varStores) {
        const VariableRecord store = ReadVarStore(op);
        sizes.emplace(store.varStoreId, store.size);
    }
    IfrOp question;
    for (const IfrOp op : formSet.stream->Root().Scope()) {
        if (!IsQuestion(op) || question.Encloses(op)) continue;
        question = op;
        const auto header = QuestionHeader(op);
        const auto size = sizes.find(header.VarStoreId);
        const size_t width = GetQuestionStorageWidth(op);
        // Name/value stores, and EFI varstores in their old form, state no size.
        if (header.VarStoreId == 0 || size == sizes.end() || size->second == 0 || width == 0) continue;
        if (GetClockStorage(op) != ClockStorage::Variable) continue;
        if (header.VarStoreInfo.VarOffset + width > size->second) formSet.dropped.push_back(op);
    }
}

}  // namespace

Result<FormSet> ReadFormSet(Bytes package) {
    const auto header = LoadAt<EFI_HII_PACKAGE_HEADER>(package);
    if (!header || header->Type != EFI_HII_PACKAGE_FORMS) return Error(EFI_UNSUPPORTED);
    if (header->Length > package.size()) return Error(EFI_INVALID_PARAMETER);
    auto stream = IfrStream::Parse(package.first(header->Length), sizeof *header);
    RETURN_IF_ERROR(stream.Status());

    FormSet formSet;
    formSet.stream = std::move(*stream);
    const IfrOp root = formSet.stream->Root();
    if (!root.Is(EFI_IFR_FORM_SET_OP) || !root.HasScope()) return Error(EFI_INVALID_PARAMETER);
    ReadOutline(formSet);
    DropQuestionsOutsideTheirStores(formSet);
    return formSet;
}

Result<FormSet> ExportFormsPackage(EFI_HII_HANDLE handle) {
    // To the database, no handle means all package lists.
    if (handle == nullptr) return Error(EFI_INVALID_PARAMETER);
    EFI_HII_DATABASE_PROTOCOL* database = HiiDatabase();
    if (!database) return Error(EFI_NOT_FOUND);
    const auto list = QueryBuffer([handle, database](uint8_t* data, size_t* size) {
        return database->ExportPackageLists(database, handle, size,
                                            reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(data));
    });
    RETURN_IF_ERROR(list.Status());

    size_t offset = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
    while (const auto header = LoadAt<EFI_HII_PACKAGE_HEADER>(*list, offset)) {
        if (header->Type == EFI_HII_PACKAGE_FORMS) return ReadFormSet(Bytes(*list).subspan(offset));
        if (header->Type == EFI_HII_PACKAGE_END || header->Length < sizeof *header) break;
        offset += header->Length;
    }
    return Error(EFI_NOT_FOUND);
}

std::vector<EFI_HII_HANDLE> ListPackageListHandles() {
    EFI_HII_DATABASE_PROTOCOL* database = HiiDatabase();
    if (!database) return {};
    const auto list = QueryBuffer([database](uint8_t* data, size_t* size) {
        return database->ListPackageLists(database, EFI_HII_PACKAGE_TYPE_ALL, nullptr, size,
                                          reinterpret_cast<EFI_HII_HANDLE*>(data));
    });
    if (!list) return {};
    std::vector<EFI_HII_HANDLE> handles(list->size() / sizeof(EFI_HII_HANDLE));
    CopyBytes(AsMutableBytes(handles), *list);
    return handles;
}

bool HasAcceptedClass(const FormSet& formSet) {
    const auto firstClass = LoadAt<EFI_GUID>(formSet.stream->Root().Data(), sizeof(EFI_IFR_FORM_SET));
    return firstClass == EFI_HII_PLATFORM_SETUP_FORMSET_GUID || firstClass == EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
}

uint16_t FormIdOf(IfrOp form) {
    return form.As<EFI_IFR_FORM_MAP>().FormId;
}

}  // namespace foyer
