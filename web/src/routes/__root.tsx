import type { QueryClient } from '@tanstack/react-query'
import { createRootRouteWithContext } from '@tanstack/react-router'
import { RootLayout } from '@/app/RootLayout'
import { loadSignedInFrameWhenSignedIn } from '@/app/signed-in-frame-code'

/** Guards read through the app's one query cache, so what they load the pages find already there. */
export interface RouterContext {
  queryClient: QueryClient
}

export const Route = createRootRouteWithContext<RouterContext>()({
  component: RootLayout,
  loader: loadSignedInFrameWhenSignedIn,
})
