// Faults in behaviour callbacks: logged with the behaviour, its object and, for
// an empty handle or an object lacking a required behaviour, the field that held
// it; the frame goes on.

#include "engine/core/registry_walk.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

std::string FieldHolding(const Behaviour& b, const void* handleAddress) {
    std::string found;
    ForEachHandleField(b.Type(), RegistryAddress(const_cast<Behaviour&>(b)),
                       [&](const std::string& path, const TypeDesc&, RefBase& ref) {
                           if (&ref == handleAddress && found.empty()) found = path;
                       });
    return found;
}

}  // namespace

void Scene::ReportFault(const Behaviour& b, const char* callback, std::exception_ptr error) {
    const std::string where = b.Type().name + "." + callback + " on '" + b.object().name() + "'";
    try {
        std::rethrow_exception(std::move(error));
    } catch (const EmptyRefError& e) {
        const std::string field = FieldHolding(b, e.handleAddress());
        log_.Write(field.empty() ? where + ": an empty handle was used"
                                 : where + ": field '" + field + "' is empty");
    } catch (const MissingBehaviourError& e) {
        const std::string field = e.handleAddress() != nullptr ? FieldHolding(b, e.handleAddress()) : "";
        log_.Write(where + ": " + (field.empty() ? "" : "field '" + field + "': ") + e.what());
    } catch (const std::exception& e) {
        log_.Write(where + " failed: " + e.what());
    } catch (...) {
        log_.Write(where + " failed with an unknown error");
    }
}

}  // namespace engine
