import {
  ComputerIcon,
  Logout01Icon,
  Moon02Icon,
  Notification01Icon,
  Sun03Icon,
  UnfoldMoreIcon,
  UserIcon,
} from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useNavigate } from '@tanstack/react-router'
import { useTheme } from 'next-themes'
import { useEffect, useState } from 'react'
import { useTranslation } from 'react-i18next'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuGroup,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu'
import { SidebarMenu, SidebarMenuButton, SidebarMenuItem, useSidebar } from '@/components/ui/sidebar'
import { getAppVersion } from '@/lib/desktop-shell'
import { getInitials } from '@/lib/initials'
import type { ThemeMode } from '@/lib/theme-mode'
import { cn } from '@/lib/utils'
import { useAuthStore } from '@/stores/auth-store'
import { useLanguageStore } from '@/stores/language-store'
import { useWorkspaceStore } from '@/stores/workspace'

export interface SidebarUser {
  name: string
  email: string
  avatar: string
}

const MODES: { mode: ThemeMode; icon: typeof Sun03Icon; label: string }[] = [
  { mode: 'light', icon: Sun03Icon, label: 'account.themeLight' },
  { mode: 'dark', icon: Moon02Icon, label: 'account.themeDark' },
  { mode: 'system', icon: ComputerIcon, label: 'account.themeSystem' },
]

function UserAvatar({ user }: { user: SidebarUser }) {
  return (
    <Avatar className="size-8 rounded-lg">
      {user.avatar ? <AvatarImage src={user.avatar} alt={user.name} /> : null}
      <AvatarFallback className="rounded-lg">{getInitials(user.name)}</AvatarFallback>
    </Avatar>
  )
}

function UserLines({ user }: { user: SidebarUser }) {
  return (
    <div className="grid flex-1 text-start text-sm leading-tight">
      <span className="truncate font-semibold">{user.name}</span>
      <span className="truncate text-xs">{user.email}</span>
    </div>
  )
}

/** The account menu at the foot of the sidebar. */
export function UserMenu({ user }: { user: SidebarUser }) {
  const { t } = useTranslation()
  const { isMobile } = useSidebar()
  const navigate = useNavigate()
  const direction = useLanguageStore((state) => state.direction)
  const slug = useWorkspaceStore((state) => state.getCurrentWorkspace()?.slug)
  const signOut = useAuthStore((state) => state.signOut)
  const { theme, setTheme } = useTheme()
  const [version, setVersion] = useState<string | null>(null)

  useEffect(() => {
    let active = true
    void getAppVersion().then((value) => {
      if (active) setVersion(value)
    })
    return () => {
      active = false
    }
  }, [])

  const logOut = () => {
    signOut().catch((error: unknown) => console.error('Logout error:', error))
  }

  return (
    <SidebarMenu>
      <SidebarMenuItem>
        <DropdownMenu dir={direction}>
          <DropdownMenuTrigger asChild>
            <SidebarMenuButton
              size="lg"
              data-slot="user-menu"
              className="data-[state=open]:bg-sidebar-accent data-[state=open]:text-sidebar-accent-foreground"
            >
              <UserAvatar user={user} />
              <UserLines user={user} />
              <HugeiconsIcon icon={UnfoldMoreIcon} className="ms-auto size-4" />
            </SidebarMenuButton>
          </DropdownMenuTrigger>
          <DropdownMenuContent
            className="w-(--radix-dropdown-menu-trigger-width) min-w-56 rounded-lg"
            side={isMobile ? 'bottom' : 'right'}
            align="end"
            sideOffset={4}
          >
            <DropdownMenuLabel className="p-0 font-normal">
              <div className="flex items-center gap-2 px-1 py-1.5 text-start text-sm">
                <UserAvatar user={user} />
                <UserLines user={user} />
              </div>
            </DropdownMenuLabel>
            <DropdownMenuSeparator />
            <DropdownMenuGroup>
              <DropdownMenuItem
                onSelect={() => {
                  if (slug) void navigate({ to: '/$workspaceSlug/account', params: { workspaceSlug: slug } })
                }}
              >
                <HugeiconsIcon icon={UserIcon} />
                {t('nav.account')}
              </DropdownMenuItem>
              <DropdownMenuItem>
                <HugeiconsIcon icon={Notification01Icon} />
                {t('nav.notifications')}
              </DropdownMenuItem>
            </DropdownMenuGroup>
            <DropdownMenuSeparator />
            <div className="flex justify-center p-1">
              <div className="flex gap-1 rounded-full bg-muted p-1">
                {MODES.map(({ mode, icon, label }) => (
                  <button
                    key={mode}
                    type="button"
                    aria-label={t(label)}
                    aria-pressed={theme === mode}
                    onClick={() => setTheme(mode)}
                    className={cn(
                      'flex size-8 items-center justify-center rounded-full text-muted-foreground transition-colors hover:text-foreground',
                      theme === mode && 'bg-background text-foreground shadow-sm',
                    )}
                  >
                    <HugeiconsIcon icon={icon} className="size-4" />
                  </button>
                ))}
              </div>
            </div>
            <DropdownMenuSeparator />
            <DropdownMenuItem onSelect={logOut}>
              <HugeiconsIcon icon={Logout01Icon} />
              {t('nav.logout')}
            </DropdownMenuItem>
            {version ? (
              <>
                <DropdownMenuSeparator />
                <div className="py-1 text-center text-xs text-muted-foreground">v{version}</div>
              </>
            ) : null}
          </DropdownMenuContent>
        </DropdownMenu>
      </SidebarMenuItem>
    </SidebarMenu>
  )
}
