import {
  createMemoryHistory,
  createRootRoute,
  createRoute,
  createRouter,
  Outlet,
  RouterProvider,
} from '@tanstack/react-router'
import { act, render, screen } from '@testing-library/react'
import { describe, expect, test, vi } from 'vitest'
import { HomeRedirect } from './HomeRedirect'

const workspaces = vi.hoisted(() => {
  let state: { isLoading: boolean; data?: unknown } = { isLoading: true }
  const listeners = new Set<() => void>()
  return {
    get: () => state,
    set: (next: typeof state) => {
      state = next
      listeners.forEach((listener) => listener())
    },
    subscribe: (listener: () => void) => {
      listeners.add(listener)
      return () => listeners.delete(listener)
    },
  }
})
vi.mock('./workspace-hooks', async () => {
  const { useSyncExternalStore } = await import('react')
  return { useWorkspaces: () => useSyncExternalStore(workspaces.subscribe, workspaces.get) }
})

describe('the home redirect', () => {
  test('does not pull back a person who followed a link while the workspaces loaded', async () => {
    let openAdmin: () => void = () => {}
    const adminLoaded = new Promise<void>((resolve) => (openAdmin = resolve))
    const root = createRootRoute({ component: Outlet })
    const router = createRouter({
      history: createMemoryHistory({ initialEntries: ['/'] }),
      routeTree: root.addChildren([
        createRoute({ getParentRoute: () => root, path: '/', component: HomeRedirect }),
        createRoute({
          getParentRoute: () => root,
          path: '/admin',
          loader: () => adminLoaded,
          component: () => <p>admin</p>,
        }),
        createRoute({
          getParentRoute: () => root,
          path: '/$workspaceSlug',
          component: () => <p>workspace</p>,
        }),
      ]),
    })
    render(<RouterProvider router={router} />)
    await act(() => router.load())

    const leaving = router.navigate({ to: '/admin' })
    act(() =>
      workspaces.set({
        isLoading: false,
        data: [{ id: 'w', slug: 'home', is_personal: true, role: 'owner' }],
      }),
    )
    await act(async () => {
      openAdmin()
      await leaving
    })

    expect(await screen.findByText('admin')).toBeTruthy()
    expect(router.state.location.pathname).toBe('/admin')
  })
})
