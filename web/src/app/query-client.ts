import { QueryClient } from '@tanstack/react-query'

/** The one query cache of the signed-in application. */
export const queryClient = new QueryClient({
  defaultOptions: {
    queries: { staleTime: 300_000, refetchOnWindowFocus: false },
  },
})
