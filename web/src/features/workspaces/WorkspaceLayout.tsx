import { Outlet } from '@tanstack/react-router'

/** The frame of every page under a workspace address. */
export function WorkspaceLayout() {
  return <Outlet />
}
