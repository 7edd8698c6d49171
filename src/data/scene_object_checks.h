// Checks the boot scene's managers make about the object they sit on.
//
// The managers of the player data live on the data object (DataManager's) or its children. When
// the boot scene is entered again, the new DataManager destroys its object at once; the managers
// beside it are destroyed with it at the end of the frame, but their Awake still runs first. They
// ask this so that a doomed copy neither loads its tables nor claims a static instance.
#pragma once

namespace pawvane {

class Component;

// Whether the component's root object is already on its way out.
bool IsOnDuplicateHub(const Component& component);

} // namespace pawvane
