import { createFileRoute } from '@tanstack/react-router'
import { AuthConfirmPage } from '@/features/auth/AuthConfirmPage'

export const Route = createFileRoute('/auth/confirm')({ component: AuthConfirmPage })
