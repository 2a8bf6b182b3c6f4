import { useRouter, type AnyRouter } from '@tanstack/react-router'
import { useEffect } from 'react'
import { PAGE_READS } from './page-reads-code'

/** The pages under the frame: a workspace's. The sign-in link pages and the admin's stay apart. */
const FRAME_PAGES = '/$workspaceSlug'

/**
 * Asks for the code of every page under the frame and of the early reads their loaders start, so a
 * move's reads go out at once instead of after a fetch of the code that asks for them.
 */
export function preloadPageCode(router: AnyRouter): Promise<unknown> {
  const routes = Object.values(router.routesById).filter((route) => route.id.startsWith(FRAME_PAGES))
  return Promise.all([
    ...routes.map((route) => router.loadRouteChunk(route)),
    ...PAGE_READS.map((load) => load()),
  ])
}

// The window's engine may have no idle callbacks: a timer after the first drawing does the same.
const whenIdle = (run: () => void): (() => void) => {
  if (typeof requestIdleCallback === 'function') {
    const handle = requestIdleCallback(run)
    return () => cancelIdleCallback(handle)
  }
  const timer = setTimeout(run, 200)
  return () => clearTimeout(timer)
}

/**
 * Once the window is idle after the frame is drawn, loads the code of the pages it leads to, so
 * that a move within the program waits on no chunk: only the page's own reads and drawing.
 */
export function usePageCodePreload(): void {
  const router = useRouter()
  useEffect(
    () =>
      whenIdle(() => {
        // A page whose code fails to load here shows the failure when it is opened.
        preloadPageCode(router).catch(() => {})
      }),
    [router],
  )
}
