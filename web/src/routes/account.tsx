import { createFileRoute } from '@tanstack/react-router'
import { AccountPlaceholderPage } from '@/app/AccountPlaceholderPage'

export const Route = createFileRoute('/account')({ component: AccountPlaceholderPage })
