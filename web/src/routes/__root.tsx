import { createRootRoute } from '@tanstack/react-router'
import { RootLayout } from '@/app/RootLayout'

export const Route = createRootRoute({ component: RootLayout })
