/*
 * Runs one layout loader over the host's slots and the shared state, for either of two file paths.
 * The loader reports sides and direction to the host through callbacks, and the host is told once,
 * after loading, that its objects changed.
 */
#include "designer/DesignerLoads.h"

#include "designer/DesignerHost.h"
#include "designer/LayoutLoader.h"
#include "store/SharedState.h"

namespace {

void loadInto(DesignerHost& host, LayoutLoader::Kind kind, const QString& path) {
    LayoutLoader loader(kind, host.designerSlots(), shared());
    // Any value other than "1" or "2" leaves the menu item as it was.
    loader.onSides = [&host](const QString& sides) {
        if (sides == u"1")
            host.setBackSideItemVisible(false);
        else if (sides == u"2")
            host.setBackSideItemVisible(true);
    };
    loader.onDirection = [&host](const QString& direction) { host.applyDirection(direction); };
    loader.load(path);
    host.objectsChanged();
}

}  // namespace

void DesignerLoads::Design_Load(DesignerHost& host) {
    loadInto(host, LayoutLoader::Kind::Designer, shared().DesignFilePath);
}

void DesignerLoads::EditFile_Load(DesignerHost& host) {
    loadInto(host, LayoutLoader::Kind::Edit, shared().CardFormPath);
}
