import { createRootRoute } from '@tanstack/react-router'
import { RootLayout } from '@/features/app-frame/RootLayout'

export const Route = createRootRoute({ component: RootLayout })
