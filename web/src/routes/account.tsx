import { createFileRoute } from '@tanstack/react-router'
import { AccountPlaceholderPage } from '@/features/app-frame/AccountPlaceholderPage'

export const Route = createFileRoute('/account')({ component: AccountPlaceholderPage })
