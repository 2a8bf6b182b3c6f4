import { lazy, Suspense } from 'react'
import { HomeLoading } from './HomeLoading'

// Loaded when the page is drawn, never on a signed-out start (the root shows the sign-in screen
// instead): its code holds the workspace reads and the rest of the backend client.
const HomeRedirect = lazy(() => import('./HomeRedirect').then((module) => ({ default: module.HomeRedirect })))

/** The start page: its loading state until its code is there, then the redirect. */
export function HomePage() {
  return (
    <Suspense fallback={<HomeLoading />}>
      <HomeRedirect />
    </Suspense>
  )
}
