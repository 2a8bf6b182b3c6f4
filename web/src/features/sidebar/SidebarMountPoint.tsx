export type SidebarSectionName = 'flows' | 'groups' | 'channels' | 'direct-messages' | 'consultant' | 'timer'

/** Where a section of the sidebar mounts once its feature exists; renders nothing until then. */
export function SidebarMountPoint(_props: { name: SidebarSectionName }) {
  return null
}
