/** Up to two capital initials of a workspace name: "Design Team Berlin" gives "DT". */
export function workspaceInitials(name: string): string {
  return name
    .split(' ')
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word.charAt(0).toUpperCase())
    .join('')
}
