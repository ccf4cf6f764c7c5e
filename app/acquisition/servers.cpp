/*
 * Keeps the status text under its own lock and the children in a map ordered by id. A child is
 * owned by the map from AddChild until TakeChild hands it out; the pointers given by FindChild and
 * AddChild do not own it.
 */
#include "acquisition/servers.h"

#include <iterator>

#include "text/resource_texts.h"

namespace acquisition {

std::string IUnknowServer::StatusText() const {
    const std::lock_guard lock(statusMutex_);
    return _strStatus;
}

void IUnknowServer::SetStatusText(std::string text) {
    const std::lock_guard lock(statusMutex_);
    _strStatus = std::move(text);
}

void IUnknowServer::SetStatusText(int stringId) { SetStatusText(app_text::LoadString(stringId)); }

IUnknowServer* IModule::FindChild(int id) const {
    const auto found = children_.find(id);
    return found == children_.end() ? nullptr : found->second.get();
}

IUnknowServer* IModule::AddChild(std::unique_ptr<IUnknowServer> child) {
    if (!child || children_.count(child->Id()) != 0) return nullptr;
    child->_pParent = this;
    // Taken before the move below empties the unique_ptr.
    IUnknowServer* added = child.get();
    children_.emplace(added->Id(), std::move(child));
    return added;
}

int IModule::GetChildIdAt(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= children_.size()) return -1;
    // With ids 3, 7 and 12, position 1 gives 7; the walk is linear.
    return std::next(children_.begin(), position)->first;
}

// The child is deleted with the returned temporary, after TakeChild has erased its entry.
bool IModule::RemoveChild(int id) { return TakeChild(id) != nullptr; }

std::unique_ptr<IUnknowServer> IModule::TakeChild(int id) {
    const auto found = children_.find(id);
    if (found == children_.end()) return nullptr;
    std::unique_ptr<IUnknowServer> child = std::move(found->second);
    children_.erase(found);
    return child;
}

}  // namespace acquisition
